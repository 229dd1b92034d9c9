/*
 * Builds the document, text and HTML form lists of a register and the dialogs that organise them.
 * Each list class hands its hash size, kind and list flag to CFormList, then sets the nouns,
 * description and step table of its items. MakeRegisterFormList is the factory that creates the
 * lists, and GetRegisterFormList later finds them by kind among the register's item lists.
 * InstallFormServices installs that factory, so it has to run before a register makes its form
 * lists.
 */
#include "forms/types/form_lists.h"

#include "database/document/register_parts.h"
#include "forms/boxes/logo_box.h"
#include "forms/boxes/multipart_text_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/model/global_merge_fields.h"
#include "forms/types/document_form_type.h"
#include "forms/types/html/html_form.h"
#include "forms/types/text/text_form.h"
#include "forms/ui/configure/text_form_dlgs.h"
#include "lists/items/list_editor_dlg.h"
#include "lists/items/named_item_kind.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

namespace {

// Hash sizes of the name maps: the forms lists hold few forms, the templates lists every
// built-in template of the kind.
constexpr UINT kFormsListHashSize = 103;
// The templates sizes differ by kind, while the forms lists of all three kinds share the one size
// above.
constexpr UINT kDocumentTemplatesHashSize = 10007;
constexpr UINT kTextTemplatesHashSize = 1009;
constexpr UINT kHtmlTemplatesHashSize = 503;

// The nouns and descriptions of the two kinds of text form list. Adding, editing and
// checking a name speak of a template whichever list it is; the organiser names its own
// kind.
const CString& TextTemplateNoun()
{
    // A function-local static is built on the first call and lives until the program ends, so the
    // returned reference stays valid for whoever keeps it.
    static const CString noun("Template");
    return noun;
}

const CString& TextFormsDescription()
{
    static const CString text(
        "A text form is a form layout which produces simple formatted text. \r\n\r\nWhilst you can print a text "
        "form, they are really intended for situations where you want to transfer textual output from Vellory to "
        "other applications. \r\n\r\nA good example of this is if you wish to produce a textual pedigree to "
        "email to someone.");
    return text;
}

const CString& TextTemplatesDescription()
{
    static const CString text(
        "A text form template is a standard 'pattern' or style from which text forms may be created.");
    return text;
}

using TextFormSteps = NamedItemKindSteps<CTextForm, &TextTemplateNoun, &TextFormsDescription>;

const CString& HtmlFormsDescription()
{
    static const CString text(
        "An HTML form is a screen layout which generates HTML text, suitable for publishing on the world wide "
        "web.\r\n\r\nYou use an HTML form to produce a pedigree that is to be included on a web page.");
    return text;
}

const CString& HtmlTemplatesDescription()
{
    static const CString text(
        "An HTML form template is a standard 'pattern' or style from which HTML forms may be created.");
    return text;
}

using HtmlFormSteps = NamedItemKindSteps<CHtmlForm, &TextTemplateNoun, &HtmlFormsDescription>;

const CString& DocumentFormsDescription()
{
    static const CString text("A document form is a print layout intended for use for high quality printing such as "
                              "pedigree certificates, cover sheets, etc.");
    return text;
}

const CString& DocumentTemplatesDescription()
{
    static const CString text(
        "A document form template is a standard 'pattern' or style from which document forms may be created.");
    return text;
}

using DocumentFormSteps = NamedItemKindSteps<CDocumentForm, &TextTemplateNoun, &DocumentFormsDescription>;

} // namespace

CDocumentFormList::CDocumentFormList(int listFlag)
    : CFormList(listFlag ? kFormsListHashSize : kDocumentTemplatesHashSize, 0, listFlag)
{
    m_strKindName = listFlag ? "Form" : "Template";
    m_strPluralName = listFlag ? "Forms" : "Templates";
    m_strListDescription = listFlag ? DocumentFormsDescription() : DocumentTemplatesDescription();
    // Both lists take the same step table, so its noun stays "Template" and its description that
    // of the forms; the list flag shows only in the members set above.
    m_callbacks = DocumentFormSteps::Table();
}

CFormBase* CDocumentFormList::CreateForm() const
{
    // A document form is reset before it is handed out, whereas the text and HTML lists return
    // theirs straight from the constructor.
    auto* form = new CDocumentForm;
    form->ResetForm();
    return form;
}

CTextFormList::CTextFormList(int listFlag)
    : CFormList(listFlag ? kFormsListHashSize : kTextTemplatesHashSize, 1, listFlag)
{
    m_strKindName = listFlag ? "Form" : "Template";
    m_strPluralName = listFlag ? "Forms" : "Templates";
    m_strListDescription = listFlag ? TextFormsDescription() : TextTemplatesDescription();
    m_callbacks = TextFormSteps::Table();
}

CFormBase* CTextFormList::CreateForm() const
{
    return new CTextForm;
}

namespace {
// The organiser of a list of single-text forms (text or HTML): the record type's list
// editor with the list's nouns; templateCaption names the templates list.
CListEditorDlg* MakeSingleTextFormOrganiser(CFormList& list, const CRuntimeClass* itemClass, const char* templateCaption,
                                            CWnd* parent, CObject* context)
{
    // Without a context the dialog works on the register that owns the list.
    CObject* reg = context ? context : static_cast<CObject*>(list.m_pOwner);
    // Bit 0 of the items' extra value: the items are forms rather than templates.
    auto* dialog = new CRecordTypeListEditorDlg(reg, kTextFormListEditorTemplate, parent, list.m_nListFlag ? 1 : 0);
    // The three callers differ only in this class and in the templates caption; the nouns and
    // description come from the list itself.
    dialog->m_pItemClass = itemClass;
    dialog->m_strKindName = list.m_strKindName;
    dialog->m_strPluralName = list.m_strPluralName;
    dialog->m_strListDescription = list.m_strListDescription;
    dialog->m_strButtonNoun = list.m_nListFlag ? "Form" : "Template";
    // Terms are expanded here while "%s" stays in the pattern for the plural name: "Text Form %s"
    // with "Templates" becomes "Text Form Templates". A forms list ignores templateCaption.
    dialog->m_strCaptionFormat = ExpandedTerms(list.m_nListFlag ? "~Organise~ %s" : templateCaption);
    return dialog;
}
} // namespace

CListEditorDlg* CDocumentFormList::CreateEditorDialog(CWnd* parent, CObject* context)
{
    return MakeSingleTextFormOrganiser(*this, RUNTIME_CLASS(CDocumentForm), "Document Form %s", parent, context);
}

CListEditorDlg* CTextFormList::CreateEditorDialog(CWnd* parent, CObject* context)
{
    return MakeSingleTextFormOrganiser(*this, RUNTIME_CLASS(CTextForm), "Text Form %s", parent, context);
}

CHtmlFormList::CHtmlFormList(int listFlag)
    : CFormList(listFlag ? kFormsListHashSize : kHtmlTemplatesHashSize, CHtmlForm::kFormKind, listFlag)
{
    m_strKindName = listFlag ? "Form" : "Template";
    m_strPluralName = listFlag ? "Forms" : "Templates";
    m_strListDescription = listFlag ? HtmlFormsDescription() : HtmlTemplatesDescription();
    m_callbacks = HtmlFormSteps::Table();
}

CFormBase* CHtmlFormList::CreateForm() const
{
    return new CHtmlForm;
}

CListEditorDlg* CHtmlFormList::CreateEditorDialog(CWnd* parent, CObject* context)
{
    return MakeSingleTextFormOrganiser(*this, RUNTIME_CLASS(CHtmlForm), "HTML Form %s", parent, context);
}

std::unique_ptr<CRecordTypeItemList> MakeRegisterFormList(int kind, int listFlag, CRecordTypeItemList* templates)
{
    // A kind that matches none of the three yields null, so a caller has to check the result.
    std::unique_ptr<CFormList> list;
    if (kind == 0)
        list = std::make_unique<CDocumentFormList>(listFlag);
    else if (kind == 1)
        list = std::make_unique<CTextFormList>(listFlag);
    else if (kind == CHtmlForm::kFormKind)
        list = std::make_unique<CHtmlFormList>(listFlag);
    else
        return nullptr;
    // Only a forms list is linked, so its templates list has to be made first. The cast leaves the
    // link null when the argument is null or not a form list, and the plain pointer does not keep
    // the templates list alive.
    if (listFlag)
        list->m_pTemplates = dynamic_cast<CFormList*>(templates);
    return list;
}

CFormList* GetRegisterFormList(CRecordRegister& reg, int kind, BOOL formsList)
{
    // Other kinds are refused first, because first + kind would otherwise name a slot outside the
    // three form lists.
    if (kind < 0 || kind > 2)
        return nullptr;
    // The lists of each group stand in the order document, text, HTML, so the kind is the offset:
    // kind 2 with formsList set gives FirstDocuments + 2, the HTML forms list.
    const int first = formsList ? CRegisterItemLists::FirstDocuments : CRegisterItemLists::SecondDocuments;
    // Casting the address rather than the reference makes a slot that holds some other list class
    // give null instead of an exception.
    return dynamic_cast<CFormList*>(&CRegisterItemLists::Of(reg).GetList(first + kind));
}

void InstallFormServices()
{
    InstallGlobalMergeFields();
    SetFormListFactory(MakeRegisterFormList);
    RegisterDocumentFormPrompts();
    RegisterTextBoxKind();
    RegisterLogoBoxKind();
    RegisterMultipartTextBoxKind();
    RegisterPictureBoxKind();
}
