#pragma once
// The fields of the protocol that carry passwords and tokens. Whatever logs command
// lines (the client's debug log, the development server's received-lines log) blanks
// them through the debug log's redaction.

// Registers them with RegisterSecretFields; safe to call more than once.
void RegisterProtocolSecretFields();
