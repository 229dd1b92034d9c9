/*
 * Turns a printer/paper configuration into a settings string and back, compares, copies and edits
 * it, and registers the kind with the document lists. The string is the stored form:
 * GetSettingsString writes fields by position and SetFromSettingsString reads them back by the
 * same positions, with DeviceDataFromText handling the driver block. Reading begins with Reset, so
 * a failed read does not keep the previous settings. AddStandardPrinterPaperConfigs uses that same
 * reader to decide which built-in entries to keep, and InstallPrinterPaperConfigs hands it to the
 * list machinery.
 */
#include "forms/printing/printer_paper_config.h"

#include "core/desktop/printer_helpers.h"
#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "database/document/database_doc.h"
#include "database/document/document_lists.h"
#include "forms/printing/labels/label_sheet_type_dlg.h"
#include "forms/printing/printer_config_check.h"
#include "forms/printing/printer_config_dlg.h"
#include "lists/items/list_editor_dlg.h"
#include "lists/items/named_item_kind.h"
#include "lists/items/named_item_list.h"
#include "platform/base/global_memory.h"

#include <charconv>
#include <cstring>

// Creation through the run-time class needs the default constructor; the organiser below passes
// that class to its dialog.
IMPLEMENT_DYNCREATE(CPrinterPaperConfig, CNamedItem)

namespace {

DecimalValue Inches(double value)
{
    DecimalValue v(8);
    v.FromDouble(value);
    return v;
}

// BOOL is an int, so flags are compared by truth: 1 and -1 count as the same, where a plain ==
// would call them different.
bool SameFlag(BOOL a, BOOL b)
{
    return (a != 0) == (b != 0);
}

const CString& PrinterConfigKindName()
{
    static const CString name("Printer/Paper Configuration");
    return name;
}

// A temporary list is built on the first call just to read its description; the static copy
// outlives it, so the returned reference stays valid.
const CString& PrinterConfigDescription()
{
    static const CString text(CPrinterPaperConfigList().m_strListDescription);
    return text;
}

using PrinterConfigSteps = NamedItemKindSteps<CPrinterPaperConfig, &PrinterConfigKindName, &PrinterConfigDescription>;

// Gives null when the context is null or not a database document. The new dialog is returned as a
// raw pointer and nothing here deletes it.
CListEditorDlg* CreatePrinterConfigOrganiser(CWnd* parent, CObject* context)
{
    auto* doc = dynamic_cast<CDatabaseDoc*>(context);
    if (!doc)
        return nullptr;
    auto* dialog = new CDocListEditorDlg(context, kListEditorTemplate, parent, 0);
    dialog->TakeKind(doc->GetPrinterPaperConfigs(), RUNTIME_CLASS(CPrinterPaperConfig), "");
    return dialog;
}

// On failure the flag is left as it was, which during a settings read means the value Reset gave
// it. A nonzero parsed value is stored as plain TRUE.
bool ReadFlag(const CString& text, BOOL* flag)
{
    int value = 0;
    if (!TextToTriState(text, &value))
        return false;
    *flag = value != 0;
    return true;
}

} // namespace

// The order matters: AddStandardPrinterPaperConfigs pairs these names by index with its own table
// of settings.
const char* const kBuiltInPrinterPaperConfigs[4] = {"Default-Portrait", "Default-Landscape", kLabelsPrinterConfigName,
                                                    kEnvelopePrinterConfigName};

DecimalValue DecimalDifference(const DecimalValue& a, const DecimalValue& b)
{
    return SubtractDecimalValues(a, b);
}

// Worked example: "3:0a1b2c" has its colon at index 1, the count reads as 3 and six digits follow,
// so the block is decoded. "3:0a1b" has four digits and gives null, as do ":0a", "03:0a1b2c" and a
// text without a colon.
HGLOBAL DeviceDataFromText(const char* text)
{
    if (!text)
        return nullptr;
    const char* colon = std::strchr(text, ':');
    // The count is written without leading zeros: a count that has them is not one this
    // program wrote, and would be written back as another text.
    if (!colon || colon == text || text[0] == '0')
        return nullptr;
    unsigned long long count = 0;
    const auto [end, error] = std::from_chars(text, colon, count);
    // The end check refuses a count with stray characters, such as "3x:", and a number too big for
    // 64 bits comes back as an error. Capping the count here also keeps the doubling below from
    // overflowing.
    if (error != std::errc() || end != colon || count == 0 || count > kMaxDeviceDataBytes)
        return nullptr;
    const char* digits = colon + 1;
    if (std::strlen(digits) != count * 2)
        return nullptr;
    return TextToGlobalBlock(text, GMEM_MOVEABLE | GMEM_ZEROINIT, ':');
}

CPrinterPaperConfig::CPrinterPaperConfig()
{
    Reset();
}

// The base is default-constructed, so what the copy takes over is what operator= lists. Reset runs
// first to give the fields their defaults.
CPrinterPaperConfig::CPrinterPaperConfig(const CPrinterPaperConfig& other) : CNamedItem()
{
    Reset();
    *this = other;
}

CPrinterPaperConfig& CPrinterPaperConfig::operator=(const CPrinterPaperConfig& o)
{
    // Without this test a self-assignment would free the driver block and then try to duplicate
    // the freed handle.
    if (this == &o)
        return *this;
    FreeGlobalHandle(&m_hDeviceData);
    // The block is duplicated, not shared, because each configuration frees its own handle in its
    // destructor. A field added to the class must also be added here, in Reset, in IsEqual and in
    // both settings string methods.
    m_hDeviceData = DuplicateGlobalHandle(o.m_hDeviceData);
    m_nPicture = o.m_nPicture;
    m_strDriverName = o.m_strDriverName;
    m_strPrinterName = o.m_strPrinterName;
    m_strPortName = o.m_strPortName;
    m_bLandscape = o.m_bLandscape;
    m_strLabelSheetName = o.m_strLabelSheetName;
    m_bColourPrinting = o.m_bColourPrinting;
    m_topMargin = o.m_topMargin;
    m_leftMargin = o.m_leftMargin;
    m_bottomMargin = o.m_bottomMargin;
    m_rightMargin = o.m_rightMargin;
    m_bCalibrated = o.m_bCalibrated;
    m_calibratedTopGap = o.m_calibratedTopGap;
    m_calibratedLeftGap = o.m_calibratedLeftGap;
    m_calibratedBottomGap = o.m_calibratedBottomGap;
    m_calibratedRightGap = o.m_calibratedRightGap;
    m_bOrientationChangeable = o.m_bOrientationChangeable;
    return *this;
}

CPrinterPaperConfig::~CPrinterPaperConfig()
{
    FreeGlobalHandle(&m_hDeviceData);
}

CConfigItemBase* CPrinterPaperConfig::Clone() const
{
    return new CPrinterPaperConfig(*this);
}

// Null or an item of another class compares unequal, because the cast then gives null.
BOOL CPrinterPaperConfig::IsEqual(const CConfigItemBase* other) const
{
    const auto* o = dynamic_cast<const CPrinterPaperConfig*>(other);
    if (!o)
        return FALSE;
    if (m_nPicture != o->m_nPicture || m_strDriverName != o->m_strDriverName ||
        m_strPrinterName != o->m_strPrinterName || m_strPortName != o->m_strPortName ||
        !SameFlag(m_bLandscape, o->m_bLandscape))
        return FALSE;
    if (m_topMargin.Compare(o->m_topMargin) != 0 || m_leftMargin.Compare(o->m_leftMargin) != 0 ||
        m_bottomMargin.Compare(o->m_bottomMargin) != 0 || m_rightMargin.Compare(o->m_rightMargin) != 0)
        return FALSE;
    if (!SameFlag(m_bCalibrated, o->m_bCalibrated) || !SameFlag(m_bColourPrinting, o->m_bColourPrinting))
        return FALSE;
    // The calibrated flags are known to match by now, so testing this one covers both. Gaps of
    // uncalibrated configurations are ignored, yet GetSettingsString still writes them, so two
    // equal configurations can have different settings strings.
    if (m_bCalibrated &&
        (m_calibratedTopGap.Compare(o->m_calibratedTopGap) != 0 ||
         m_calibratedLeftGap.Compare(o->m_calibratedLeftGap) != 0 ||
         m_calibratedBottomGap.Compare(o->m_calibratedBottomGap) != 0 ||
         m_calibratedRightGap.Compare(o->m_calibratedRightGap) != 0))
        return FALSE;
    if (m_strLabelSheetName != o->m_strLabelSheetName || !SameGlobalContents(m_hDeviceData, o->m_hDeviceData))
        return FALSE;
    return SameFlag(m_bOrientationChangeable, o->m_bOrientationChangeable);
}

// Both constructors and SetFromSettingsString start here, so these values are what a fresh
// configuration holds: no named printer, portrait, plain paper, colour, half-inch margins and no
// calibration.
void CPrinterPaperConfig::Reset()
{
    FreeGlobalHandle(&m_hDeviceData);
    m_strDriverName.Empty();
    m_strPrinterName.Empty();
    m_strPortName.Empty();
    m_bLandscape = FALSE;
    m_strLabelSheetName.Empty();
    m_bColourPrinting = TRUE;
    m_topMargin = m_leftMargin = m_bottomMargin = m_rightMargin = Inches(0.5);
    m_bCalibrated = FALSE;
    m_calibratedTopGap = m_calibratedLeftGap = m_calibratedBottomGap = m_calibratedRightGap = DecimalValue(8);
    m_bOrientationChangeable = TRUE;
    // The index is not part of the settings string, so a configuration read from text gets it from
    // here.
    m_nPicture = kPrinterPaperConfigIndex;
}

// Positions are the format: SetFromSettingsString reads by index, so inserting or reordering an
// entry would make stored strings read wrongly. A further field belongs at the end, under a new
// version letter.
CString CPrinterPaperConfig::GetSettingsString() const
{
    CStringArray list;
    list.Add("b");
    list.Add(m_strDriverName);
    list.Add(m_strPrinterName);
    list.Add(m_strPortName);
    list.Add(GlobalBlockToText(nullptr, m_hDeviceData, ':'));
    list.Add(FormatMeasurement(m_topMargin));
    list.Add(FormatMeasurement(m_leftMargin));
    list.Add(FormatMeasurement(m_bottomMargin));
    list.Add(FormatMeasurement(m_rightMargin));
    // Flags are reduced to 1 or 0 first, so a BOOL holding another nonzero value is written with
    // the same letter as TRUE.
    list.Add(TriStateLetter(m_bLandscape ? 1 : 0));
    list.Add(m_strLabelSheetName);
    list.Add(TriStateLetter(m_bCalibrated ? 1 : 0));
    list.Add(FormatMeasurement(m_calibratedTopGap));
    list.Add(FormatMeasurement(m_calibratedLeftGap));
    list.Add(FormatMeasurement(m_calibratedBottomGap));
    list.Add(FormatMeasurement(m_calibratedRightGap));
    list.Add(TriStateLetter(m_bColourPrinting ? 1 : 0));
    list.Add(TriStateLetter(m_bOrientationChangeable ? 1 : 0));
    return EncodeStringList(list);
}

// Returns FALSE at the first entry that does not read, leaving defaults mixed with the entries
// read so far. A caller must therefore drop the object or load it again after a failure.
BOOL CPrinterPaperConfig::SetFromSettingsString(const char* text)
{
    Reset();
    CStringArray list;
    if (!text || !DecodeStringList(text, list, 19) || list.GetSize() == 0)
        return FALSE;
    const CString& version = list[0];
    const bool a = version == "a", b = version == "b";
    // The count must fit the version exactly: "a" with 18 entries is refused, as is "b" with 17.
    if (!(a && list.GetSize() == 17) && !(b && list.GetSize() == 18))
        return FALSE;
    m_strDriverName = list[1];
    m_strPrinterName = list[2];
    m_strPortName = list[3];
    m_hDeviceData = DeviceDataFromText(list[4]);
    // The array order follows the string, not the usual clockwise one: i = 2 reads entry 7 into
    // the bottom margin, and in the gap loop entry 14 into the bottom gap.
    DecimalValue* const margins[] = {&m_topMargin, &m_leftMargin, &m_bottomMargin, &m_rightMargin};
    for (int i = 0; i < 4; ++i)
        if (!ParseMeasurement(list[5 + i], *margins[i]))
            return FALSE;
    if (!ReadFlag(list[9], &m_bLandscape))
        return FALSE;
    m_strLabelSheetName = list[10];
    if (!ReadFlag(list[11], &m_bCalibrated))
        return FALSE;
    DecimalValue* const gaps[] = {&m_calibratedTopGap, &m_calibratedLeftGap, &m_calibratedBottomGap,
                                  &m_calibratedRightGap};
    for (int i = 0; i < 4; ++i)
        if (!ParseMeasurement(list[12 + i], *gaps[i]))
            return FALSE;
    // A named printer comes with its settings block, the default printer with none: a
    // printer setup that did not read whole is never used.
    const bool anyText = !m_strDriverName.IsEmpty() || !m_strPrinterName.IsEmpty() || !m_strPortName.IsEmpty();
    const bool allText = !m_strDriverName.IsEmpty() && !m_strPrinterName.IsEmpty() && !m_strPortName.IsEmpty();
    // Example: with a printer named but a block text of "3:0a1b", the handle is null while anyText
    // is true, so the read fails. A block with even one of the three names empty fails too.
    if (m_hDeviceData ? !allText : anyText)
        return FALSE;
    if (!ReadFlag(list[16], &m_bColourPrinting))
        return FALSE;
    // Version "a" has no entry 17, so its configurations count as changeable and that index must
    // not be touched.
    if (a)
        m_bOrientationChangeable = TRUE;
    else if (!ReadFlag(list[17], &m_bOrientationChangeable))
        return FALSE;
    return TRUE;
}

void CPrinterPaperConfig::SaveToString(CString& text)
{
    text = GetSettingsString();
}

BOOL CPrinterPaperConfig::LoadFromString(const char* text)
{
    return SetFromSettingsString(text);
}

// A null or unknown name leaves this configuration unchanged, whereas a stored text that does not
// read has already reset it.
BOOL CPrinterPaperConfig::LoadNamedPrinterPaperConfig(const CMapStringToString& settings, const char* name)
{
    CString text;
    if (!name || !settings.Lookup(name, text))
        return FALSE;
    return SetFromSettingsString(text);
}

// A landscape configuration on plain paper, for example, ends in ", landscape, plain paper" after
// the printer's display name.
void CPrinterPaperConfig::GetDescription(CString& text)
{
    CString printer;
    GetPrinterDisplayName(&printer, m_strPrinterName, m_strPortName);
    text = printer;
    text += m_bLandscape ? ", landscape" : ", portrait";
    if (m_strLabelSheetName.IsEmpty())
        text += ", plain paper";
    else
        text += ", label paper - " + m_strLabelSheetName;
}

BOOL CPrinterPaperConfig::EditProperties(CWnd* parent, const char* caption, BOOL, CObject* context,
                                         DWORD_PTR extra)
{
    CPrinterPaperConfigDlg dialog(context, extra == 1 ? IDD_PRINT_MARGINS : IDD_PRINTER_PAPER_CONFIG, parent);
    // The dialog works on its own copy with its own driver block, so leaving it without OK changes
    // nothing here. On OK the assignment duplicates that block again, since the dialog's copy is
    // freed when it goes out of scope.
    dialog.m_config = *this;
    if (caption && *caption)
        dialog.SetDialogCaption(caption);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    *this = dialog.m_config;
    return TRUE;
}

void CPrinterPaperConfig::GetPropertiesToolTip(CString& text, const char* kindName, DWORD_PTR extra)
{
    // The value 1 must mean the same here, in the caption and in EditProperties, or the tip would
    // describe a different form from the one that opens.
    if (extra == 1)
        text = "Click here to alter the print margins.";
    else
        CNamedItem::GetPropertiesToolTip(text, kindName, extra);
}

void CPrinterPaperConfig::GetPropertiesCaption(CString& text, const char* kindName, DWORD_PTR extra)
{
    if (extra == 1)
        text = "Print Margins";
    else
        CNamedItem::GetPropertiesCaption(text, kindName, extra);
}

void AddStandardPrinterPaperConfigs(CNamedItemList& list, CDatabaseDoc*)
{
    struct BuiltIn {
        BOOL landscape;
        const char* labels;
        BOOL orientationChangeable;
    };
    // Rows follow kBuiltInPrinterPaperConfigs. The first two are locked to the orientation in
    // their names; the labels row starts portrait and the envelope row landscape, and both may be
    // changed.
    static const BuiltIn kRows[4] = {
        {FALSE, "", FALSE}, {TRUE, "", FALSE}, {FALSE, "Avery L7160", TRUE}, {TRUE, "", TRUE}};
    for (int i = 0; i < 4; ++i) {
        const char* name = kBuiltInPrinterPaperConfigs[i];
        CString stored;
        CPrinterPaperConfig check;
        // The scratch object exists to test whether the stored text reads. An entry the user has
        // edited passes and is kept, so running this again on a complete list changes nothing.
        if (list.Lookup(name, stored) && check.SetFromSettingsString(stored))
            continue;
        // A new object for each row starts from the Reset defaults, so nothing carries over from
        // the previous row and the default printer is used.
        CPrinterPaperConfig fresh;
        fresh.m_bLandscape = kRows[i].landscape;
        fresh.m_strLabelSheetName = kRows[i].labels;
        fresh.m_bOrientationChangeable = kRows[i].orientationChangeable;
        list.SetAt(name, fresh.GetSettingsString(), kPrinterPaperConfigIndex);
    }
}

void InstallPrinterPaperConfigs()
{
    // The function is registered here, not run; it needs an actual list to see which built-in
    // names are missing.
    SetDocItemDefaults(DocItemListKind::PrinterPaperConfigs, &AddStandardPrinterPaperConfigs);
    // The label sheets, "Default-Labels"'s among them.
    InstallLabelSheetTypes();
    // New, Duplicate and Update go through the configuration dialog.
    DocItemKindSteps steps;
    steps.callbacks = PrinterConfigSteps::Table();
    steps.createEditor = &CreatePrinterConfigOrganiser;
    // The list kind must match the one given with the defaults above, or the dialog steps and
    // organiser would be attached to another list's items.
    SetDocItemKindSteps(DocItemListKind::PrinterPaperConfigs, steps);
    // A database that opens checks that its configurations' printers are still there.
    InstallPrinterConfigCheck();
}
