#include "forms/types/text/text_form.h"

#include "core/text/compact_list.h"
#include "core/text/lines.h"
#include "core/text/value_text.h"
#include "forms/ui/configure/configure_form_sheet.h"
#include "forms/ui/configure/text_form_dlgs.h"
#include "platform/base/exceptions.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

#include <iterator>
#include <memory>

namespace {

// The file type letters by number, from 1.
const char* const kFileTypeCodes[] = {"W",  "mw4", "ged", "em", "wm", "jp", "pn", "qg",  "b", "h", "d",
                                      "ch", "dl",  "ex",  "ge", "t",  "db", "xm", "doc", "G", "p", "wb"};
constexpr int kFileTypeCount = int(std::size(kFileTypeCodes));

const char kHelpBeforeEscaped[] =
    "The content of a form such as this is defined by text containing placeholders for fields taken from the "
    "database. E.g. if your form were to include the lines:\n";
const char kHelpBeforeLive[] = "\nThen with the current record they would be replaced with:\n";
const char kHelpAfter[] =
    "\nYou can also do a certain amount of 'programming' within a text form by using a combination of output "
    "fields as in the above example together with 'text macros'. Please refer to the Reference Manual for further "
    "information.\n\n----\nNOTE: To change the contents of this form, select Form Properties from the Form menu. "
    "This also allows you to set the point, if any, where lines are automatically wrapped.";

} // namespace

// ---- CTextFormSettings -----------------------------------------------------------------

void CTextFormSettings::Reset()
{
    m_strTitle.Empty();
    m_nMaxLineLength = 80;
    m_nFileType = kPlainTextFileType;
}

BOOL CTextFormSettings::IsEqual(const CTextFormSettings& other) const
{
    return m_strTitle == other.m_strTitle && m_nMaxLineLength == other.m_nMaxLineLength &&
        m_nFileType == other.m_nFileType;
}

CString CTextFormSettings::GetSettingsString() const
{
    CStringArray list;
    list.Add("a");
    list.Add(m_strTitle);
    list.Add(IntToText(m_nMaxLineLength));
    list.Add(TextFormFileTypeCode(m_nFileType));
    return EncodeStringList(list);
}

BOOL CTextFormSettings::SetFromSettingsString(const char* text)
{
    Reset();
    CStringArray list;
    if (!DecodeStringList(text, list, 5) || list.GetSize() != 4 || list[0] != "a")
        return FALSE;
    m_strTitle = list[1];
    // A length the properties dialog could never have given is damage, not a setting.
    int length = 0;
    if (!TextToInt32(list[2], &length) || length < 0 || length > kMaxLineLength)
        return FALSE;
    m_nMaxLineLength = length;
    int fileType = 0;
    if (!TextFormFileTypeFromCode(list[3], &fileType))
        return FALSE;
    m_nFileType = fileType;
    return TRUE;
}

CString TextFormFileTypeCode(int fileType)
{
    return fileType >= 1 && fileType <= kFileTypeCount ? CString(kFileTypeCodes[fileType - 1]) : CString("?");
}

BOOL TextFormFileTypeFromCode(const char* code, int* fileType)
{
    const CString wanted(code ? code : "");
    for (int i = 0; i < kFileTypeCount; ++i)
        if (wanted == kFileTypeCodes[i]) {
            *fileType = i + 1;
            return TRUE;
        }
    return FALSE;
}

// ---- CTextForm ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CTextForm, CFormBase)

CConfigItemBase* CTextForm::Clone() const
{
    auto* copy = new CTextForm;
    copy->SetCategory(GetCategory());
    copy->m_settings = m_settings;
    copy->m_strText = m_strText;
    return copy;
}

BOOL CTextForm::IsEqual(const CConfigItemBase* other) const
{
    const auto* form = dynamic_cast<const CTextForm*>(other);
    return form && form->GetCategory() == GetCategory() && m_settings.IsEqual(form->m_settings) &&
        m_strText == form->m_strText;
}

void CTextForm::ResetForm()
{
    m_settings.Reset();
    m_strText.Empty();
}

CString CTextForm::GetSettingsString() const
{
    CStringArray list;
    list.Add("a");
    list.Add(GetBaseSettingsString());
    list.Add(m_settings.GetSettingsString());
    list.Add(m_strText);
    return EncodeStringList(list);
}

BOOL CTextForm::SetFromSettingsString(const char* text)
{
    ResetForm();
    CStringArray list;
    if (!DecodeStringList(text, list, 5) || list.GetSize() != 4 || list[0] != "a")
        return FALSE;
    if (!SetBaseFromSettingsString(list[1]))
        return FALSE;
    if (!m_settings.SetFromSettingsString(list[2]))
        return FALSE;
    m_strText = list[3];
    return TRUE;
}

BOOL CTextForm::EditFormProperties(CWnd* parent, const char* caption, CObject* context, BOOL forForm, DWORD_PTR)
{
    CTextFormPropertiesDlg dialog(context, parent, forForm);
    dialog.m_form.SetCategory(GetCategory());
    dialog.m_form.m_settings = m_settings;
    dialog.m_form.m_strText = m_strText;
    if (caption && *caption)
        dialog.SetDialogCaptionFmt("%s", caption);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    SetCategory(dialog.m_form.GetCategory());
    m_settings = dialog.m_form.m_settings;
    m_strText = dialog.m_form.m_strText;
    return TRUE;
}

// ---- CTextFormType -----------------------------------------------------------------------

CTextFormType::CTextFormType(int category, const char* fixedTitle)
{
    m_strWizardTitle = "%sWizard";
    m_nCategory = category;
    CTextForm fixed;
    fixed.m_settings.m_strTitle = fixedTitle ? fixedTitle : "";
    AddBuiltInForm("Fixed", fixed.GetSettingsString(), -1, 1, 1);
}

CFormConfigureDialog* CTextFormType::CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet,
                                                           CWnd* parent, BOOL forForm)
{
    return new CConfigureTextFormDlg(reg, this, formName, formSet, m_nConfigureDialogId, parent, forForm);
}

void CTextFormType::NameAfter(const char* name)
{
    m_strTypeName = name ? name : "";
    if (m_strMenuCaption.IsEmpty())
        m_strMenuCaption = m_strTypeName;
    m_strWizardTitle = NamedWizardTitle(m_strTypeName);
}

const CTextFormChooser* CTextFormType::FindTextChooser(CFormConfigureDialog* dialog)
{
    return dynamic_cast<const CTextFormChooser*>(FindFormChooser(dialog));
}

void CTextFormType::LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form,
                                             CFormConfigureDialog* dialog, const char* data)
{
    if (const CTextFormChooser* chooser = FindTextChooser(dialog))
        LoadBuiltInTextForm(flags, owner, form, *chooser, data);
}

void CTextFormType::LoadBuiltInTextForm(int flags, CRecordRegister* owner, CFormBase* form,
                                        const CTextFormChooser& chooser, const char* data)
{
    if (!form)
        return;
    LoadBuiltInForm(flags, owner, form, chooser.GetChoice(), data);
    if (flags & 1)
        return;
    auto* text = dynamic_cast<CTextForm*>(form);
    if (!text || &text->m_settings == &chooser.m_settings)
        return;
    text->m_settings.m_strTitle = chooser.m_settings.m_strTitle;
    text->m_settings.m_nMaxLineLength = chooser.m_settings.m_nMaxLineLength;
    text->m_settings.m_nFileType = chooser.m_settings.m_nFileType;
}

// ---- CCustomTextFormType -----------------------------------------------------------------

CCustomTextFormType::CCustomTextFormType(const char* content) : CTextFormType(kCategory, content)
{
    m_strTypeName = "Custom Form";
    m_strMenuCaption = "Custom Forms";
}

CFormConfigureDialog* CCustomTextFormType::CreateConfigureDialog(CRecordRegister*, const char*, int, CWnd*, BOOL)
{
    return nullptr;
}

CString CCustomTextFormType::BuildHelpText(const char* sampleLines)
{
    CString escaped(sampleLines ? sampleLines : "");
    escaped.Replace("<", "\\<");
    CString help = kHelpBeforeEscaped;
    help += escaped;
    help += kHelpBeforeLive;
    help += sampleLines ? sampleLines : "";
    help += kHelpAfter;
    CString expanded, result;
    ExpandTerms(help, expanded, nullptr, nullptr, '~', '~', static_cast<const char*>(nullptr));
    LfToCrLf(result, expanded);
    return result;
}

void CCustomTextFormType::LoadFormFromConfigureDlg(int, CRecordRegister* owner, CFormBase* form, CFormConfigureDialog*,
                                                   const char*)
{
    EnsureBuiltInForms();
    LONG category = m_nCategory;
    GetBuiltInCategory("Fixed", category);
    form->SetCategory(category);
    CString definition;
    GetBuiltInText("Fixed", definition);
    auto* text = dynamic_cast<CTextForm*>(form);
    if (!text)
        return;
    text->SetFromSettingsString(definition);
    const CRecord* prototype = owner ? owner->m_pPrototype : nullptr;
    text->m_strText = BuildHelpText(prototype ? prototype->GetTextFormSample() : CString());
}

void RegisterAnimalCustomTextFormType(CRecordTypeForms& animalForms)
{
    if (animalForms.FindFormType(1, "Custom Form"))
        return;
    animalForms.AddFormSetToCategory(new CCustomTextFormType("<FullTitledName>"));
}
