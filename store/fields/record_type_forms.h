// What a record type offers ready-made: its standard report and export layouts, the form
// types of its Form menus with their form sets and standard forms, the form categories
// with their advice texts, and its table of built-in form templates. The record type's
// registration fills these at start-up, after its fields; afterwards they are read-only
// (only the cache of the last form-type look-up changes).
#pragma once

#include "core/containers/owning_array.h"
#include "platform/base/cstring.h"
#include "platform/base/object.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"

#include <vector>

// What the table needs of a form type; the forms engine's form types derive from it.
class CRecordFormType : public CObject {
public:
    ~CRecordFormType() override = default;
    // 0 document forms, 1 text forms, 2 HTML forms.
    virtual int GetFormKind() const = 0;
    virtual CString GetFormTypeName() const = 0;
    // What the short captions of the type's forms begin with: its caption on the menus.
    virtual CString GetDisplayNoun() const = 0;
    // Makes the type's built-in forms when it holds none yet, so that a default form exists.
    virtual void EnsureBuiltInForms() = 0;
    virtual CString GetDefaultFormName() const = 0;
    // -1 until set.
    virtual int GetDefaultFormCategory() const = 0;
    virtual void SetDefaultFormCategory(int category) = 0;
};

// What ListStandardFormNames needs of a form list of the forms engine.
class CStandardFormList {
public:
    virtual ~CStandardFormList() = default;
    virtual void RefreshForms() = 0;
    virtual int GetFormKind() const = 0;
    virtual BOOL HoldsFormName(const char* name) const = 0;
    // Stores name -> settings and name -> category in the list's two name maps.
    virtual void SetFormName(const char* name, const char* settings, int category) = 0;
    // The settings and category of a standard form as this list knows it.
    virtual void GetStandardFormSettings(int reserved, const char* label, CString& settings, int& category) = 0;
};

class CRecordTypeForms {
public:
    static constexpr int kFormKinds = 3;

    CRecordTypeForms();
    virtual ~CRecordTypeForms();
    CRecordTypeForms(const CRecordTypeForms&) = delete;
    CRecordTypeForms& operator=(const CRecordTypeForms&) = delete;

    // --- Standard layouts -----------------------------------------------------------
    // One group per kind of layout: names the user may not delete or rename, names the
    // user may not edit, and each item's settings string by name.
    struct LayoutGroup {
        CStringArray fixedNames;
        CStringArray readOnlyNames;
        CMapStringToString settings;
    };
    // The caption is the name with terms expanded, followed, when there is a group, by
    // ", grouped by " and the group with terms expanded, in lower case. A caption that is
    // already registered only gets the new settings.
    void AddStandardReportLayout(const char* name, const char* group, const char* settings, BOOL mayDelete,
                                 BOOL mayEdit);
    // The name with terms expanded; settings replace an earlier entry, and the flags add
    // the name to the lists again even when it was registered before. A layout that was
    // once known by another name gives it as formerName, so that a database or a setting
    // that still names it that way finds it.
    void AddStandardExportLayout(const char* name, const char* settings, BOOL mayDelete, BOOL mayEdit,
                                 const char* formerName = nullptr);
    const LayoutGroup& GetReportLayouts() const { return m_reportLayouts; }
    const LayoutGroup& GetExportLayouts() const { return m_exportLayouts; }
    // Former name -> the standard export layout's name now (terms expanded).
    const CMapStringToString& GetExportLayoutFormerNames() const { return m_exportFormerNames; }
    // The name the standard export layout once had, or FALSE when it had no other.
    BOOL GetExportLayoutFormerName(const char* name, CString& formerName) const;

    // One column of a standard import layout: the field its text fills or, when the target
    // is a link field, the field of the linked record that the text gives (the father's
    // name, say); an ignored column is read and dropped.
    static constexpr int kIgnoreColumn = 1;
    struct ImportColumn {
        int target = kIgnoreColumn;
        int linkedField = 0;
        // How the text is read, in the settings of the field's kind; null for the kind's
        // usual reading.
        const char* settings = nullptr;
    };
    // An import layout that reads what a standard export layout writes: comma-separated
    // columns in the export's order, quoted as the export quotes them, after a heading line
    // when the export writes one.
    struct StandardImportLayout {
        CString name;
        std::vector<ImportColumn> columns;
        // Double quotes enclose a column that holds a comma, a quote or a line break (as the
        // exports enclose such a value, of field columns and of export strings alike).
        BOOL quoted = TRUE;
        BOOL headerLine = TRUE;
    };
    struct ImportLayoutGroup {
        CStringArray fixedNames;
        CStringArray readOnlyNames;
        std::vector<StandardImportLayout> layouts;
    };
    // The name with terms expanded; a layout registered again under its name replaces the
    // earlier one, and the flags are those of AddStandardExportLayout.
    void AddStandardImportLayout(const char* name, std::vector<ImportColumn> columns, BOOL quoted, BOOL headerLine,
                                 BOOL mayDelete, BOOL mayEdit);
    const ImportLayoutGroup& GetImportLayouts() const { return m_importLayouts; }

    // --- Form types, form sets and standard forms ----------------------------------------
    // Takes over the form type into the array of its form kind.
    void AddFormSetToCategory(CRecordFormType* formType);
    CRecordFormType* FindFormType(int formKind, const char* name);
    int GetFormTypeCount(int formKind) const;
    CRecordFormType* GetFormType(int formKind, int index) const;

    // Registers a form set of the form type and, unless formSpecs is null, its
    // standard forms: ";"-separated form descriptions as JoinFieldSpec writes them.
    void AddFormSet(CRecordFormType* formType, int category, const char* setName, const char* formSpecs);
    // "form name:caption suffix:first option:availability:second option:label".
    static CString JoinFieldSpec(const char* formName, const char* captionSuffix, const char* firstOption,
                                 UINT availability, const char* secondOption, const char* label);
    static CString JoinWithSemicolons(const CStringArray& formSpecs);
    void SetFormSetCaption(CRecordFormType* formType, const char* caption, const char* labelSuffix, BOOL makeDefault);
    void GetFormSetsOfType(const CRecordFormType* formType, CDWordArray& categories, CStringArray& names) const;

    int GetStandardFormCount(int kind) const;
    // position must be below GetStandardFormCount(kind); any out pointer may be null.
    void GetStandardForm(int kind, int position, CString* caption, CString* formTypeName, CString* formName,
                         int* category, CString* firstOption, int* availability, CString* secondOption,
                         CString* label) const;
    BOOL FindStandardForm(int kind, const char* caption, CString* formTypeName, CString* formName, int* category,
                          CString* firstOption, int* availability, CString* secondOption, CString* label) const;
    const CStringArray& GetFixedFormCaptions(int kind) const { return m_forms[Kind(kind)].fixedCaptions; }
    const CStringArray& GetReadOnlyFormCaptions(int kind) const { return m_forms[Kind(kind)].readOnlyCaptions; }
    CString GetDefaultFormLabel(int kind) const;
    void SetDefaultFormLabel(int kind, const char* label);

    // 0 is available; 0x4 never is; 0x100, 0x200 and 0x400 ask for the Windows levels 2, 5
    // and 7.
    static BOOL IsFormAvailable(int flags);
    // Adds the labels of the standard forms and the lookup names of the template rows of
    // the list's form kind that it does not hold yet.
    void ListStandardFormNames(CStandardFormList& list, CStandardFormList& source) const;

    // --- Form categories ---------------------------------------------------------------
    // Advice kind 0: making a merge form over a PDF file; 1: copying a sample form.
    void AddFormCategory(const char* singular, const char* plural, const char* note, int adviceKind);
    int GetFormCategoryCount() const { return int(m_categoryAdvice.GetSize()); }
    // Terms expanded; any out pointer may be null.
    void GetFormCategory(int index, CString* singular, CString* plural, CString* advice) const;

    // --- Built-in form templates -------------------------------------------------------
    // Six parallel arrays owned by the record type (static arrays that live as long as the
    // program).
    void SetBuiltInFormTemplates(const CStringArray* names, const CStringArray* definitions,
                                 const CDWordArray* categoryCodes, const CDWordArray* listKeys,
                                 const CStringArray* lookupNames, const CDWordArray* flags);
    int CountBuiltInFormTemplates(int listKey) const;
    // n must be below CountBuiltInFormTemplates(listKey); any out pointer may be null.
    void GetBuiltInFormTemplate(int listKey, int n, CString* name, CString* definition, DWORD* categoryCode,
                                CString* lookupName, DWORD* flags) const;
    int FindBuiltInFormTemplate(int listKey, const char* lookupName) const;
    // A copy of the definition of the template FindBuiltInFormTemplate finds (by lookup
    // name only, case-sensitive); empty when it finds none. Flags are not consulted: a
    // template no list offers still loads by its lookup name.
    CString GetTemplateDefinition(int listKey, const char* lookupName) const;
    // What the form lists read a built-in form's definition through: the template with that
    // lookup name, else the first with that name, since a templates list enters a
    // template under its name; empty when neither exists.
    CString GetBuiltInFormDefinition(int listKey, const char* lookupName) const;

private:
    struct StandardForm {
        CString caption;
        CString formTypeName;
        CString formName;
        int category = 0;
        CString firstOption;
        int availability = 0;
        CString secondOption;
        CString label;
    };
    struct FormKind {
        std::vector<StandardForm> forms;
        CStringArray fixedCaptions;
        CStringArray readOnlyCaptions;
        CString defaultLabel;
    };
    struct FormSet {
        int category;
        const CRuntimeClass* formTypeClass;
        CString name;
    };
    static int Kind(int kind) { return kind < 0 ? 0 : kind >= kFormKinds ? kFormKinds - 1 : kind; }
    void AddStandardForm(int kind, const StandardForm& form, BOOL mayDelete, BOOL mayEdit);
    // Row of the template table that is the n-th of the key, or -1.
    int TemplateRow(int listKey, int n) const;
    int TemplateRowCount() const;

    LayoutGroup m_reportLayouts;
    LayoutGroup m_exportLayouts;
    CMapStringToString m_exportFormerNames;
    ImportLayoutGroup m_importLayouts;
    COwningPtrArray m_formTypes[kFormKinds];
    std::vector<FormSet> m_formSets;
    FormKind m_forms[kFormKinds];
    int m_nCachedKind = -1;
    CString m_strCachedName;
    CRecordFormType* m_pCachedType = nullptr;
    CStringArray m_categorySingular;
    CStringArray m_categoryPlural;
    CStringArray m_categoryAdvice;
    const CStringArray* m_pTemplateNames = nullptr;
    const CStringArray* m_pTemplateDefinitions = nullptr;
    const CDWordArray* m_pTemplateCategories = nullptr;
    const CDWordArray* m_pTemplateListKeys = nullptr;
    const CStringArray* m_pTemplateLookupNames = nullptr;
    const CDWordArray* m_pTemplateFlags = nullptr;
};
