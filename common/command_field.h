#pragma once
// Values that a person or a peer typed travel as fields of TAB-separated command
// lines that end at a form feed. Such a value must never shift or add fields, so every
// one goes through CommandFieldText before it is formatted into a line: each TAB
// becomes a blank, form feeds are dropped, and a line break travels as "<BR>" (the
// receiving side turns "<BR>" back into a line break). The server stores what it has
// always stored for free text.
#include "platform/win_types.h"

// The value made safe as one field. CR LF, a lone CR and a lone LF each become one
// "<BR>".
CString CommandFieldText(const CString& value);
// The same for a value whose line breaks the receiver takes as they are (an error
// report): TABs become blanks and form feeds are dropped, line breaks stay.
CString CommandFieldTextKeepingLineBreaks(const CString& value);

// True when the value holds a character that separates fields or lines of a command
// (TAB, CR, LF, form feed). Sign-in refuses ids and passwords that hold one: changing
// them would sign in as someone else or with another password.
bool HasCommandSeparator(const CString& value);

// Splits a received line into its word and arguments: fields are separated by TAB,
// leading empty fields are skipped so the first non-empty field is the word, empty
// fields after the word are kept (a trailing TAB gives a last, empty argument), and
// "<BR>" and "<br>" in an argument become a line feed. The word is never changed.
// The processor dispatches with it and the debug log redacts with it, so both agree
// on which field is which.
void SplitCommandLine(const CString& text, CString& word, CStringArray& args);

// Where SplitCommandLine finds the word among the raw TAB-separated fields (the first
// non-empty one); -1 when every field is empty.
qsizetype CommandWordIndex(const CStringArray& rawFields);
