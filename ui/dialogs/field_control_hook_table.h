// The exchanges that dialogs of this layer need from the field controls (browse buttons for
// folders and files, colour buttons, item combo boxes, word-list edits). The field controls
// sit above this layer, so they install their operations here at start-up; until then each
// exchange falls back to the plain control the template holds: the edit's text, a colour
// typed as "#rrggbb" or the no-colour word, a combo box exchanged by position.
//
// Objects a hook binds to a dialog's windows belong to those windows: they go when the
// windows are destroyed, so a dialog needs no member for them.
#pragma once

#include "platform/base/types.h"

class CDataExchange;
class CWnd;

// What a file browse button offers.
struct FileChooserInfo {
    const char* hint = nullptr;          // the edit's hint; none gives the chooser's own
    const char* title = nullptr;         // the dialog's title; none gives the chooser's own
    const char* defaultFile = nullptr;   // proposed when the edit is empty
    const char* initialFolder = nullptr; // shown when no file name is given
    int fileType = 0;                    // file type code of the files offered
    DWORD flags = 0;                     // open-file options
};

// Each member may be null: the plain behaviour then holds.
struct FieldControlHooks {
    // Puts a folder browse button after the edit (once).
    void (*attachFolderChooser)(CDataExchange* pDX, int editId, const char* hint) = nullptr;
    // Puts a file browse button after the edit (once).
    void (*attachFileChooser)(CDataExchange* pDX, int editId, const FileChooserInfo& info) = nullptr;
    // Puts a colour button after the edit (once) and exchanges the colour with it. Without a
    // no-colour word the field offers no "no colour".
    void (*exchangeColourChooser)(CDataExchange* pDX, int editId, COLORREF& colour, const char* hint,
                                  const char* noColourWord) = nullptr;
    // Fills the combo box with the comma-separated items for the values first..last and
    // exchanges the value of the chosen one.
    void (*exchangeComboChoice)(CDataExchange* pDX, int comboId, int& value, int first, int last,
                                const char* items) = nullptr;
    // Binds the combo box as the program's item combo box in the dialog font (once).
    void (*attachItemCombo)(CDataExchange* pDX, int comboId) = nullptr;
    // Binds the edit as the program's word-list edit (once).
    void (*attachWordListEdit)(CDataExchange* pDX, int editId) = nullptr;
    // Enables or disables a chooser field: the edit and the button that belongs to it.
    void (*enableChooserField)(CWnd* dialog, int editId, BOOL enable) = nullptr;
};

// Installs the table; returns the one it replaced. An empty table restores the plain
// behaviour.
FieldControlHooks SetFieldControlHooks(const FieldControlHooks& hooks);
const FieldControlHooks& GetFieldControlHooks();

// The exchanges, through the installed hooks or their plain behaviour.
void AttachFolderChooser(CDataExchange* pDX, int editId, const char* hint);
void AttachFileChooser(CDataExchange* pDX, int editId, const FileChooserInfo& info);
void ExchangeColourChooser(CDataExchange* pDX, int editId, COLORREF& colour, const char* hint,
                           const char* noColourWord);
void ExchangeComboChoice(CDataExchange* pDX, int comboId, int& value, int first, int last, const char* items);
void AttachItemCombo(CDataExchange* pDX, int comboId);
void AttachWordListEdit(CDataExchange* pDX, int editId);
void EnableChooserField(CWnd* dialog, int editId, BOOL enable);

// The plain colour exchange: "#rrggbb" text, or the no-colour word when one is given; a
// text that is neither is refused with a message and the edit keeps the focus.
void ExchangeColourText(CDataExchange* pDX, int editId, COLORREF& colour, const char* noColourWord);
