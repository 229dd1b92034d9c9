// The list view's commands over the record type it shows beyond adding, changing and
// deleting records: the organisers of the type's form templates, report layouts and text
// file layouts, the text export, the report printing and the printing of a document form. Like the record commands, each is
// a command object built by both the command and the update handler.
#pragma once

#include "platform/base/cstring.h"
#include "ui/commands/command_object.h"

#include <memory>

class CMenu;
class CRecordListView;

enum : UINT {
    ID_FORM_DOCUMENT_TEMPLATES = 33159,
    ID_FORM_HTML_TEMPLATES = 33160,
    ID_FORM_TEXT_TEMPLATES = 33161,
    ID_CONFIGURE_REPORT_LAYOUTS = 33119,
    ID_CONFIGURE_EXPORT_LAYOUTS = 33117,
    ID_CONFIGURE_IMPORT_LAYOUTS = 33118,
    ID_EXPORT_TEXT_FILE = 33277,
    ID_TOOLS_PRINT_REPORT = 33282,
    // The Form menu's Print: a document form for the list's records.
    ID_FORM_PRINT = 33163,
    // The Form menu's New Form and Organise Forms: the forms of the list's record type.
    ID_FORM_NEW = 33158,
    ID_FORM_ORGANISE = 33162,
    // The Form menu's Save As: the form's pages as picture files.
    ID_FORM_SAVE_AS = 33167,
    // Configure > Advanced > Field Names: the database's names for the type's user fields.
    ID_CONFIGURE_FIELD_NAMES = 33113,
    // The image the Tools menu's "Advanced" popup shows.
    ID_TOOLS_ADVANCED_IMAGE = 33275,
};

// The command object of one of the ids above, or null for another id.
std::unique_ptr<CCommandObject> MakeFurtherListCommand(CRecordListView* view, UINT id);
BOOL IsFurtherListCommand(UINT id);

// The layout the remembered settings of the report printing ("ReportData"), the text
// export ("ExportData") and the text import ("ImportTextData") name; empty for a text
// that is not such settings.
CString GetReportLayoutSetting(const char* settings);
CString GetExportLayoutSetting(const char* settings);
CString GetImportLayoutSetting(const char* settings);

// Rebuilds the part of the Tools menu after its first separator: the selected record's
// report commands (the record type's without one) between that separator and the
// "Advanced" popup at the end.
void RebuildToolsMenu(CRecordListView* view, CMenu* menu);
