#pragma once
// The system's open-file dialog, with several files selectable or one of a filter:
// Qt's own dialog (not the desktop's), so that it behaves alike everywhere and a test
// can answer it as the application's modal widget.
#include "platform/win_types.h"

class CWnd;

// The chosen files in the dialog's order; empty when the user cancelled.
CStringArray ChooseFilesToOpen(CWnd* parent, const CString& title = CString());

// The filter as the callers write it ("Image Files (bmp,jpg)|*.bmp;*.jpg||": a
// caption and its patterns, pairs separated by "|") as Qt's name filters
// ("Image Files (bmp,jpg) (*.bmp *.jpg)"); a caption without patterns is dropped.
QStringList QtNameFilters(const CString& filter);
// One existing file of the filter; empty when the user cancelled.
CString ChooseFileToOpen(CWnd* parent, const CString& filter, const CString& title = CString());
