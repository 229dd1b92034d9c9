// Built-in form templates: ready-made form definitions that a record type offers in its
// forms list (under each template's lookup name) and in its templates list (under its
// name). They are data: each template is a name, a lookup name, a definition text, a
// category code, a form kind and availability flags, gathered in a table that is filled
// once and then only read. The record type's field table keeps the table's six columns and
// answers every query over them (CRecordTypeForms); nothing here is stored in a database.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"

#include <span>

class CRecordTypeForms;

// The category code of the inbreeding analyses.
constexpr DWORD kInbreedingAnalysisCategory = 0x51;

// One template as the program writes it down: the definition comes in consecutive pieces
// (a null piece ends the list early) whose plain concatenation is the text.
struct FormTemplateRow {
    static constexpr int kMaxPieces = 6;
    const char* name;
    const char* lookupName;
    const char* pieces[kMaxPieces];
    DWORD category;
    DWORD formKind; // 0 document form, 1 text form, 2 HTML form
    DWORD flags;    // 0 always offered; 0x4 never; 0x100/0x200/0x400 need Windows level 2/5/7
};

// Six parallel columns of equal length; position i in each is template i, in the order
// the templates were added.
class CFormTemplateTable {
public:
    CFormTemplateTable() = default;
    // The rows added in order.
    explicit CFormTemplateTable(std::span<const FormTemplateRow> rows);
    CFormTemplateTable(const CFormTemplateTable&) = delete;
    CFormTemplateTable& operator=(const CFormTemplateTable&) = delete;

    // Appends the template to the end of every column.
    void Add(const FormTemplateRow& row);
    // A document form template (kind 0) whose definition is made whole; a null lookup
    // name is the name.
    void AddDocumentForm(const char* name, const char* lookupName, const CString& definition, DWORD category,
                         DWORD flags);
    int GetCount() const { return int(m_names.GetSize()); }

    // Hands the six columns to a record type's forms; they stay owned by this table, which
    // must outlive the record type's use of them.
    void HandTo(CRecordTypeForms& forms) const;

    const CStringArray& GetNames() const { return m_names; }
    const CStringArray& GetLookupNames() const { return m_lookupNames; }
    const CStringArray& GetDefinitions() const { return m_definitions; }
    const CDWordArray& GetCategories() const { return m_categories; }
    const CDWordArray& GetFormKinds() const { return m_kinds; }
    const CDWordArray& GetFlags() const { return m_flags; }

private:
    CStringArray m_names;
    CStringArray m_lookupNames;
    CStringArray m_definitions;
    CDWordArray m_categories;
    CDWordArray m_kinds;
    CDWordArray m_flags;
};

// The animal record type's inbreeding analyses, the last nine rows of its table, as they
// are written down (the pedigree reports put the table together: its other rows are made
// of their boxes).
std::span<const FormTemplateRow> GetAnimalInbreedingAnalysisRows();

// The animal record type's part of its registration: hands the animal templates to its
// forms and registers its three form categories ("Show Entry Form", "Registration Form"
// with the note on litter registrations, "Stud Card"). A second call on the same forms
// does nothing.
void HandAnimalFormTemplates(CRecordTypeForms& animalForms, const CFormTemplateTable& templates);
