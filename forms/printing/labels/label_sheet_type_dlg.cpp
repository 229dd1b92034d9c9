/*
 * Lets the user edit one label sheet and registers label sheets as a kind of item that databases
 * hold. EditProperties gives CLabelSheetTypeDlg a copy of the sheet, DoDataExchange moves and
 * checks its fields, and only OK brings the copy back. InstallLabelSheetTypes hands over the
 * functions that work on the whole kind: adding the built-in sheets, the item steps, the organiser
 * and the built-in names.
 */
#include "forms/printing/labels/label_sheet_type_dlg.h"

#include "controls/combo_functions.h"
#include "database/document/database_doc.h"
#include "database/document/document_lists.h"
#include "lists/items/list_editor_dlg.h"
#include "lists/items/named_item_kind.h"
#include "platform/dialogs/ddx.h"
#include "ui/messages/message_functions.h"
#include "values/ddx_values.h"
#include "values/terms_service.h"

IMPLEMENT_DYNAMIC(CLabelSheetTypeDlg, CDocItemDlg)

namespace {

constexpr int kMaxDescriptionLength = 32767;

DecimalValue Inches(double value)
{
    DecimalValue inches(8);
    inches.FromDouble(value);
    return inches;
}

void ExchangeDescription(CDataExchange* pDX, CString& description)
{
    DDX_Text(pDX, IDC_LABEL_DESCRIPTION, description);
    if (!pDX->m_bSaveAndValidate)
        return;
    // Trimming comes first, so a description of blanks alone counts as empty. Fail throws and
    // thereby ends the whole exchange; PrepareEditCtrl has to precede it, because Fail returns the
    // focus to the control prepared last.
    description.Trim();
    if (description.IsEmpty() || description.GetLength() > kMaxDescriptionLength) {
        pDX->PrepareEditCtrl(IDC_LABEL_DESCRIPTION);
        ErrorBox(nullptr, 0, "Please enter between %d and %d characters.", 1, kMaxDescriptionLength);
        pDX->Fail();
    }
    if (const char refused = FindRefusedDescriptionChar(description)) {
        pDX->PrepareEditCtrl(IDC_LABEL_DESCRIPTION);
        ErrorBox(nullptr, 0, "You may not use the '%c' character in the description", refused);
        pDX->Fail();
    }
}

// A label or pitch: read like a margin, then kept between a tenth of an inch and the
// longest side of the largest page (a shipping label may take a whole A4 sheet).
void ExchangeLength(CDataExchange* pDX, int id, DecimalValue& value)
{
    DDX_Measurement(pDX, id, value, 1);
    // The check directly follows the transfer, since a failed check goes back to the control
    // exchanged last.
    DDV_MeasurementRange(pDX, value, Inches(kSmallestLabelLength), Inches(LargestPageLength()));
}

void ExchangeCount(CDataExchange* pDX, int id, int& count)
{
    SetSpinRange(pDX, id, kMinLabelsPerLine, kMaxLabelsPerLine);
    DDX_Text(pDX, id, count);
    DDV_MinMaxInt(pDX, count, kMinLabelsPerLine, kMaxLabelsPerLine);
}

using LabelSheetSteps = NamedItemKindSteps<CLabelSheetType, &LabelSheetKindName, &LabelSheetKindDescription>;

CListEditorDlg* CreateLabelSheetOrganiser(CWnd* parent, CObject* context)
{
    auto* doc = dynamic_cast<CDatabaseDoc*>(context);
    // A context that is not a database gives no organiser, so the caller must expect null.
    // Otherwise the new dialog passes to the caller.
    if (!doc)
        return nullptr;
    auto* dialog = new CDocListEditorDlg(context, kListEditorTemplate, parent, 0);
    dialog->TakeKind(doc->GetLabelSheetTypes(), RUNTIME_CLASS(CLabelSheetType), "Type");
    dialog->m_strListDescription = LabelSheetKindDescription();
    return dialog;
}

} // namespace

// Null reads as an empty text. Only ASCII letters and digits pass, so "A4 Labels" gives 0,
// "A4-Labels" gives '-', and accented letters are refused.
char FindRefusedDescriptionChar(const char* description)
{
    for (const char* p = description ? description : ""; *p; ++p) {
        const char c = *p;
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                             c == ' ';
        if (!allowed)
            return c;
    }
    return 0;
}

CLabelSheetTypeDlg::CLabelSheetTypeDlg(const CLabelSheetType& sheet, CObject* document, CWnd* parent)
    : CDocItemDlg(document, IDD_LABEL_SHEET_TYPE, parent), m_sheet(sheet)
{
    // Copying a sheet leaves its index out, so it is carried over separately.
    m_sheet.m_nPicture = sheet.m_nPicture;
}

// A refused field throws, so the fields after it are not read and m_sheet stays partly updated.
// The caller's sheet is not affected, as it changes only after OK.
void CLabelSheetTypeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDocItemDlg::DoDataExchange(pDX);
    ExchangeDescription(pDX, m_sheet.m_strDescription);
    DDX_Measurement(pDX, IDC_LABEL_TOP_MARGIN, m_sheet.m_topMargin, 1);
    DDX_Measurement(pDX, IDC_LABEL_LEFT_MARGIN, m_sheet.m_leftMargin, 1);
    ExchangeLength(pDX, IDC_LABEL_VERTICAL_PITCH, m_sheet.m_verticalPitch);
    ExchangeLength(pDX, IDC_LABEL_HORIZONTAL_PITCH, m_sheet.m_horizontalPitch);
    ExchangeLength(pDX, IDC_LABEL_HEIGHT, m_sheet.m_labelHeight);
    ExchangeLength(pDX, IDC_LABEL_WIDTH, m_sheet.m_labelWidth);
    ExchangeCount(pDX, IDC_LABEL_ACROSS, m_sheet.m_nAcross);
    ExchangeCount(pDX, IDC_LABEL_DOWN, m_sheet.m_nDown);
}

BOOL CLabelSheetType::EditProperties(CWnd* parent, const char* caption, BOOL, CObject* context, DWORD_PTR)
{
    CLabelSheetTypeDlg dialog(*this, context, parent);
    if (caption && *caption)
        dialog.SetDialogCaption(caption);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // The index goes back on its own for the same reason as in the dialog's constructor; without a
    // changed index this assignment has no effect.
    m_nPicture = dialog.m_sheet.m_nPicture;
    CopyFrom(dialog.m_sheet);
    return TRUE;
}

const CString& LabelSheetKindName()
{
    static const CString name("Label Sheet Type");
    return name;
}

const CString& LabelSheetKindDescription()
{
    // The terms are expanded once, at the first call, so a later change to them does not reach
    // this text. The list object is made only to read its description.
    static const CString text(ExpandedTerms(CLabelSheetTypeList().m_strListDescription));
    return text;
}

void InstallLabelSheetTypes()
{
    SetDocItemDefaults(DocItemListKind::LabelSheetTypes, &AddBuiltInLabelSheetTypes);
    DocItemKindSteps steps;
    steps.callbacks = LabelSheetSteps::Table();
    steps.createEditor = &CreateLabelSheetOrganiser;
    steps.readOnlyNames = &GetBuiltInLabelSheetNames;
    SetDocItemKindSteps(DocItemListKind::LabelSheetTypes, steps);
}
