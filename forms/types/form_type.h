// Form types: the kinds of printable form a record type offers on its Form menu. A form
// type keeps its built-in forms as definition texts by name, with a category code and two
// flags each, knows its default choice and the words its dialogs and menus show, makes
// empty forms of its kind and loads a chosen built-in form into a form object.
#pragma once

#include "forms/types/form_base.h"
#include "platform/base/cstring.h"
#include "platform/collections/containers.h"
#include "store/fields/record_type_forms.h"

#include <string_view>
#include <unordered_map>
#include <vector>

class CFormPageSettings;
class CWnd;

// A built-in form name and a form-set index (-1: none).
class CFormChoice {
public:
    CFormChoice() = default;
    CFormChoice(const char* name, int index) : m_strName(name ? name : ""), m_nIndex(index) { }
    CString m_strName;
    int m_nIndex = -1;
};

// What a form type needs of its Configure Form dialog: the choice it holds (preset by its
// constructor, so it serves without being shown) and, for document forms, the page
// settings chosen with it.
class CFormConfigureDialog {
public:
    virtual ~CFormConfigureDialog() = default;
    virtual INT_PTR DoModal() = 0;
    virtual CFormChoice GetChoice() const = 0;
    virtual const CFormPageSettings* GetPageSettings() const { return nullptr; }
};

// A name-keyed table in the order the program walks it: 17 buckets by the hash
// h = h * 33 + c, and within a bucket the most recent entry first. A hash index beside
// the buckets finds a name at once: a generated type holds thousands of forms.
template <typename T> class CFormTypeMap {
public:
    CFormTypeMap() = default;
    CFormTypeMap(const CFormTypeMap& other) : m_buckets(other.m_buckets) { RebuildIndex(); }
    CFormTypeMap& operator=(const CFormTypeMap& other);
    void Set(const CString& name, const T& value);
    const T* Find(const CString& name) const;
    void RemoveAll();
    bool IsEmpty() const;
    // Visits every entry in walk order.
    template <typename F> void ForEach(F visit) const;

private:
    struct Entry {
        CString name;
        T value;
    };
    static unsigned Bucket(const CString& name);
    void RebuildIndex();
    std::vector<Entry> m_buckets[17]; // each bucket newest last
    // Each name's place in its bucket. The keys view the entries' own names, whose
    // characters stay where they are while the entries move.
    std::unordered_map<std::string_view, std::size_t> m_index;
};

class CFormType : public CRecordFormType {
public:
    CFormType();
    ~CFormType() override;

    // --- Operations each type supplies or overrides
    // The Configure Form dialog, preset to a choice; null when the type has none. The
    // for-form flag: the dialog serves a form (non-zero) or a template (zero).
    virtual CFormConfigureDialog* CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet,
                                                        CWnd* parent, BOOL forForm) = 0;
    virtual CFormBase* CreateForm() const = 0;
    // Fills the form from the dialog's choice; flags bit 0 asks for the category only.
    virtual void LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form,
                                          CFormConfigureDialog* dialog, const char* data) = 0;
    virtual void AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet, const char* data);
    virtual void PopulateBuiltInForms();

    // --- CRecordFormType
    CString GetFormTypeName() const override { return m_strTypeName; }
    // The type as its menus name it ("Pedigree - Text Pedigree", "Record Details"), not the
    // word for one of its forms ("Form"): the short captions of its forms begin with it.
    CString GetDisplayNoun() const override { return m_strMenuCaption; }
    void EnsureBuiltInForms() override;
    CString GetDefaultFormName() const override { return m_defaultChoice.m_strName; }
    int GetDefaultFormCategory() const override { return m_defaultChoice.m_nIndex; }
    void SetDefaultFormCategory(int formSet) override { m_defaultChoice.m_nIndex = formSet; }

    void SetDefaults();
    // The name's terms are expanded; category -1 takes the type's. The first form added
    // becomes the default choice.
    void AddBuiltInForm(const char* name, const char* definition, int category, int menuFlag, int allSetsFlag);
    void LoadBuiltInForm(int flags, CRecordRegister* owner, CFormBase* form, const CFormChoice& choice,
                         const char* data);
    // The names with a non-zero menu flag, in walk order, with their all-sets values.
    void ListFlaggedBuiltInForms(CStringArray& names, CDWordArray& values);
    CString GetWizardTitle(BOOL forForm) const;
    // The wizard title pattern of a type named after itself: "<name> %sWizard".
    static CString NamedWizardTitle(const char* name);
    // A form made from the dialog's choice: its definition text (unless flags bit 0) and
    // its category code.
    void MakeFormText(int flags, CRecordRegister* owner, CFormConfigureDialog* dialog, CString& text, LONG& category,
                      const char* data);
    // Lookups of the built-in forms, for the form lists.
    BOOL GetBuiltInText(const char* name, CString& text) const;
    BOOL GetBuiltInCategory(const char* name, LONG& category) const;
    // Every built-in form name, in walk order; for the layout choice of the Configure Form dialog.
    void ListBuiltInFormNames(CStringArray& names) const;
    int GetBuiltInFormCount() const;

    CString m_strTypeName;
    LONG m_nCategory = -1;
    CFormChoice m_defaultChoice;
    CString m_strMenuCaption;
    CString m_strWizardTitle;
    CString m_strSingular;
    CString m_strPlural;

private:
    CFormTypeMap<CString> m_texts;
    CFormTypeMap<LONG> m_categories;
    CFormTypeMap<int> m_menuFlags;
    CFormTypeMap<int> m_allSetsFlags;
};

// ---- CFormTypeMap -------------------------------------------------------------------

template <typename T> unsigned CFormTypeMap<T>::Bucket(const CString& name)
{
    unsigned h = 0;
    for (int i = 0; i < name.GetLength(); ++i)
        h = h * 33 + static_cast<unsigned>(static_cast<int>(static_cast<signed char>(name[i])));
    return h % 17;
}

template <typename T> CFormTypeMap<T>& CFormTypeMap<T>::operator=(const CFormTypeMap& other)
{
    if (this != &other) {
        for (int i = 0; i < 17; ++i)
            m_buckets[i] = other.m_buckets[i];
        RebuildIndex();
    }
    return *this;
}

template <typename T> void CFormTypeMap<T>::RebuildIndex()
{
    m_index.clear();
    for (const auto& bucket : m_buckets)
        for (std::size_t i = 0; i < bucket.size(); ++i)
            m_index[bucket[i].name.View()] = i;
}

template <typename T> void CFormTypeMap<T>::Set(const CString& name, const T& value)
{
    auto& bucket = m_buckets[Bucket(name)];
    const auto found = m_index.find(name.View());
    if (found != m_index.end()) {
        bucket[found->second].value = value;
        return;
    }
    bucket.push_back(Entry{name, value});
    m_index.emplace(bucket.back().name.View(), bucket.size() - 1);
}

template <typename T> const T* CFormTypeMap<T>::Find(const CString& name) const
{
    const auto found = m_index.find(name.View());
    return found == m_index.end() ? nullptr : &m_buckets[Bucket(name)][found->second].value;
}

template <typename T> void CFormTypeMap<T>::RemoveAll()
{
    m_index.clear();
    for (auto& bucket : m_buckets)
        bucket.clear();
}

template <typename T> bool CFormTypeMap<T>::IsEmpty() const
{
    for (const auto& bucket : m_buckets)
        if (!bucket.empty())
            return false;
    return true;
}

template <typename T> template <typename F> void CFormTypeMap<T>::ForEach(F visit) const
{
    for (const auto& bucket : m_buckets)
        for (auto it = bucket.rbegin(); it != bucket.rend(); ++it)
            visit(it->name, it->value);
}
