#include "pedigree_reports/breedings/breedings_report.h"

#include "animals/animal_report_fields.h"
#include "animals/animal_services.h"
#include "core/text/value_text.h"
#include "pedigree/breedings.h"
#include "store/fields/field_value.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/records/record_template.h"
#include "store/registers/record_read_scope.h"
#include "store/registers/record_register.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"
#include "values/text/text_functions.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kNameField = 15;
constexpr int kSexField = 17;
constexpr int kFatherField = 27;
constexpr int kMotherField = 28;
constexpr int kDateOfBirthField = 30;
constexpr int kSortOrders = 6;

// The decimal digits of n appended to the text, without a format or a temporary.
void AppendNumber(std::string& text, int n)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    text.append(digits, std::size_t(end - digits));
}

void AppendText(std::string& text, const CString& part)
{
    text.append(part.GetString(), std::size_t(part.GetLength()));
}

// A link of the child, or kNoRecord when it names nobody the register holds.
DWORD ReadLink(CRecordRegister* reg, DWORD child, int field)
{
    CFieldRef ref;
    reg->GetRecordField(ref, LONG(child), field, VariantCurrent);
    if (!ref.m_pValue || !ref.m_pValue->IsSet())
        return kNoRecord;
    const LONG n = ref.GetIntOr(LONG(kNoRecord));
    return n >= 0 && n <= LONG(kMaxRecordNumber) && reg->IsAllocated(n) ? DWORD(n) : kNoRecord;
}

CString ReadName(CRecordRegister* reg, DWORD n)
{
    CFieldRef ref;
    reg->GetRecordField(ref, LONG(n), kNameField, VariantCurrent);
    return ref.GetTextOr("");
}

DateValue ReadDate(CRecordRegister* reg, DWORD child)
{
    CFieldRef ref;
    reg->GetRecordField(ref, LONG(child), kDateOfBirthField, VariantCurrent);
    return ref.GetDateOr(0, 0, 0);
}

// The report is markup that a form prints as it stands: every value goes into the template's
// text functions protected, so that a name's brackets, braces and "<" print as typed.
CString Expand(CRecordRegister* reg, DWORD n, const char* templ)
{
    CString out;
    reg->ExpandRecordTemplate(out, LONG(n), templ, "", "", kExpandForMarkup);
    return EvaluateTextFunctions(out);
}

BOOL WriteBreedings(const char* name, const CStringArray& args, int, const AnimalReportSubject& subject, CString& out)
{
    CBreedingsReport report;
    if (!report.ParseComputedField(name, args))
        return FALSE;
    out.Empty();
    if (subject.reg && subject.record != kNoRecord)
        out = report.ForAnimal(subject.reg, subject.record);
    else if (subject.reg)
        // A pair with no record of its own: a mating's parents.
        out = report.ForPair(subject.reg, subject.father, subject.mother);
    return TRUE;
}

} // namespace

const char* const CBreedingsReport::kDefaultParentTemplate =
    "[e, - ~ShortRegistrationNo~: ,<RegNo>][e, - ~DOB~: ,<DateOfBirth>][e, - ~Variety~: ,<Var>]";
const char* const CBreedingsReport::kDefaultChildTemplate =
    "[e, - ~ShortRegistrationNo~: ,<RegNo>][e, - ~Variety~: ,<Var>]";

void CBreedingsReport::Reset()
{
    m_nSort = 0;
    m_strParentTemplate.Empty();
    m_strChildTemplate.Empty();
}

BOOL CBreedingsReport::ParseComputedField(const char* name, const CStringArray& options)
{
    if (!name || CString(name).CompareNoCase("Breedings") != 0)
        return FALSE;
    Reset();
    int sort = 0;
    if (options.GetSize() > 0 && TextToInt32(options[0], &sort) && sort >= 1 && sort <= kSortOrders)
        m_nSort = sort - 1;
    if (options.GetSize() > 1)
        m_strParentTemplate = options[1];
    if (options.GetSize() > 2)
        m_strChildTemplate = options[2];
    return TRUE;
}

CString CBreedingsReport::ForAnimal(CRecordRegister* reg, DWORD animal)
{
    if (!reg || animal > kMaxRecordNumber || !reg->IsAllocated(LONG(animal)))
        return CString();
    CFieldRef sex;
    reg->GetRecordField(sex, LONG(animal), kSexField, VariantCurrent);
    const LONG code = sex.m_pValue && sex.m_pValue->IsSet() ? sex.GetIntOr(2) : 2;
    if (code != 0 && code != 1)
        return "Sex not set";
    m_children.RemoveAll();
    CollectOffspring(m_children, reg, animal);
    return BuildText(reg, code == 1 ? 1 : 2);
}

CString CBreedingsReport::ForPair(CRecordRegister* reg, DWORD father, DWORD mother)
{
    if (!reg || father == kNoRecord || mother == kNoRecord)
        return CString();
    m_children.RemoveAll();
    CollectSiblings(m_children, reg, father, mother, DateValue(), SiblingsFull);
    return BuildText(reg, 3);
}

CString CBreedingsReport::BuildText(CRecordRegister* reg, int parentMode)
{
    if (!reg)
        return CString();
    CBreedingLists lists;
    const DWORD collected = m_children.GetCount();
    // The templates' terms are expanded once, so the details read in the user's words, and
    // each template is read once for all the records it is filled for.
    const CString parentTemplate =
        ExpandedTerms(m_strParentTemplate.IsEmpty() ? kDefaultParentTemplate : m_strParentTemplate.GetString());
    const CString childTemplate =
        ExpandedTerms(m_strChildTemplate.IsEmpty() ? kDefaultChildTemplate : m_strChildTemplate.GetString());
    const CRecordTemplate parentDetails(reg, parentTemplate);
    const CRecordTemplate childDetails(reg, childTemplate);
    // Each record's details: its fields go into the template, and the text functions then
    // act on what came out. Records mostly fill a template alike (the same variety, no
    // number yet), so the functions' result is kept for each filled template.
    std::unordered_map<std::string, CString> evaluated;
    std::string filled;
    // The template filled last and its result: the next record mostly fills it alike.
    const std::string* lastFilled = nullptr;
    const CString* lastResult = nullptr;
    auto details = [&](DWORD n, const CRecordTemplate& templ) -> const CString& {
        filled.clear();
        templ.AppendExpanded(filled, LONG(n), kExpandForMarkup);
        if (lastFilled && *lastFilled == filled)
            return *lastResult;
        auto found = evaluated.find(filled);
        if (found == evaluated.end())
            found = evaluated.emplace(filled, EvaluateTextFunctions(filled.c_str())).first;
        lastFilled = &found->first;
        lastResult = &found->second;
        return found->second;
    };
    // Each child's date of birth and place in the collection, found by record number.
    struct Collected {
        DWORD child;
        DWORD position;
        DateValue born;
        // The child's details, filled while its entry is walked for the fields above.
        const CString* details;
    };
    std::vector<Collected> collection;
    collection.reserve(collected);
    // Each child's parents and name, in the order collected, for the filing below.
    struct Parents {
        DWORD father;
        DWORD mother;
    };
    std::vector<Parents> links;
    std::vector<CString> childNames;
    links.reserve(collected);
    childNames.reserve(collected);
    for (DWORD i = 0; i < collected; ++i) {
        const DWORD child = m_children.GetAt(i);
        // The child's fields and details come of one walk of its packed entry.
        const CRecordReadScope scope(reg, LONG(child));
        const DWORD father = ReadLink(reg, child, kFatherField);
        const DWORD mother = ReadLink(reg, child, kMotherField);
        if (father == kNoRecord && mother == kNoRecord)
            continue;
        const DateValue date = ReadDate(reg, child);
        collection.push_back({child, i, date, &details(child, childDetails)});
        links.push_back({father, mother});
        childNames.push_back(ReadName(reg, child));
    }
    // Every parent once, in record order, with its name read once for all its litters: the
    // litters then share one text for each parent's name.
    std::vector<DWORD> parents;
    parents.reserve(2 * links.size());
    DWORD lastFather = kNoRecord, lastMother = kNoRecord;
    for (const Parents& p : links) {
        // A sire's or dam's report names the one parent for every child: once is enough.
        if (p.father != kNoRecord && p.father != lastFather)
            parents.push_back(lastFather = p.father);
        if (p.mother != kNoRecord && p.mother != lastMother)
            parents.push_back(lastMother = p.mother);
    }
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    std::vector<CString> parentNames;
    parentNames.reserve(parents.size());
    for (DWORD n : parents)
        parentNames.push_back(ReadName(reg, n));
    // A parent's place in that list; parents.size() for a record that is no parent here.
    auto placeOf = [&](DWORD n) {
        const auto at = std::lower_bound(parents.begin(), parents.end(), n);
        return at != parents.end() && *at == n ? size_t(at - parents.begin()) : parents.size();
    };
    static const CString none;
    for (size_t k = 0; k < collection.size(); ++k) {
        const Parents& p = links[k];
        AddToBreedings(collection[k].child, childNames[k], p.father,
                       p.father == kNoRecord ? none : parentNames[placeOf(p.father)], p.mother,
                       p.mother == kNoRecord ? none : parentNames[placeOf(p.mother)], collection[k].born, lists);
    }
    links = std::vector<Parents>();
    childNames = std::vector<CString>();
    FlushBreedings(lists);
    CBreedingList& breedings = lists.all;
    if (breedings.empty())
        return "No breedings found";
    // A child collected twice keeps its first place and date.
    std::stable_sort(collection.begin(), collection.end(),
                     [](const Collected& x, const Collected& y) { return x.child < y.child; });
    collection.erase(std::unique(collection.begin(), collection.end(),
                                 [](const Collected& x, const Collected& y) { return x.child == y.child; }),
                     collection.end());
    auto find = [&](DWORD child) -> const Collected& {
        static const Collected missing{kNoRecord, 0, DateValue(), nullptr};
        const auto found = std::lower_bound(collection.begin(), collection.end(), child,
                                            [](const Collected& x, DWORD c) { return x.child < c; });
        return found != collection.end() && found->child == child ? *found : missing;
    };
    // The grouping merges litters in its own order; the report lists each litter's children
    // in the order they were collected and dates the litter by the first of them.
    for (auto& b : breedings) {
        bool inOrder = true;
        for (size_t k = 1; k < b->m_children.size() && inOrder; ++k)
            inOrder = find(b->m_children[k]).position >= find(b->m_children[k - 1]).position;
        if (inOrder) {
            if (!b->m_children.empty())
                b->m_dateOfBirth = find(b->m_children.front()).born;
            continue;
        }
        std::vector<size_t> order(b->m_children.size());
        for (size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        auto earlier = [&](size_t x, size_t y) {
            return find(b->m_children[x]).position < find(b->m_children[y]).position;
        };
        std::sort(order.begin(), order.end(), earlier);
        std::vector<DWORD> children;
        std::vector<CString> names;
        for (size_t k : order) {
            children.push_back(b->m_children[k]);
            names.push_back(b->m_childNames[k]);
        }
        b->m_children.swap(children);
        b->m_childNames.swap(names);
        if (!b->m_children.empty())
            b->m_dateOfBirth = find(b->m_children.front()).born;
    }
    SortBreedings(breedings, m_nSort);

    // A dam or sire of many litters is written once.
    std::vector<CString> parentLines(parents.size());
    std::vector<bool> parentLineMade(parents.size());
    const CRecordTemplate parentName(reg, "<ShortTitledName>");
    CString unlisted;
    auto parentLine = [&](DWORD parent) -> const CString& {
        auto make = [&] {
            return EvaluateTextFunctions(parentName.Expanded(LONG(parent), kExpandForMarkup)) + " " +
                details(parent, parentDetails);
        };
        const size_t at = placeOf(parent);
        if (at == parents.size()) {
            unlisted = make();
            return unlisted;
        }
        if (!parentLineMade[at]) {
            parentLines[at] = make();
            parentLineMade[at] = true;
        }
        return parentLines[at];
    };
    const CString fatherWord = ExpandedTerms("~Father~"), motherWord = ExpandedTerms("~Mother~");
    const CString childWord = ExpandedTerms("~Child~"), childrenWord = ExpandedTerms("~Children~");
    const CString unknownWord = ExpandedTerms("~Unknown~");
    const bool fatherFixed = parentMode == 1 || parentMode == 3;
    const bool motherFixed = parentMode == 2 || parentMode == 3;

    // The text is written into one growing buffer: the report of a sire of thousands of
    // children is long, and each line once went through a chain of temporary texts.
    std::string text;
    const CBreeding& first = *breedings.front();
    if (parentMode == 3)
        AppendText(text, fatherWord);
    if (fatherFixed) {
        AppendText(text, Expand(reg, first.m_father, parentTemplate));
        text += '\n';
    }
    if (parentMode == 3)
        AppendText(text, motherWord);
    if (motherFixed) {
        AppendText(text, Expand(reg, first.m_mother, parentTemplate));
        text += '\n';
    }
    const int count = int(breedings.size());
    if (count == 1) {
        text += "1 breeding located";
    } else {
        AppendNumber(text, count);
        text += " breedings located";
    }
    text += "\n\n";
    for (int i = 0; i < count; ++i) {
        const CBreeding& b = *breedings[size_t(i)];
        AppendNumber(text, i + 1);
        text += '/';
        AppendNumber(text, count);
        text += ": ";
        if (b.m_dateOfBirth.IsGiven())
            AppendText(text, b.m_dateOfBirth.Format(OutputDateFormat));
        text += '\n';
        if (!fatherFixed && b.m_father != kNoRecord) {
            text += "  ";
            AppendText(text, fatherWord);
            text += ' ';
            AppendText(text, parentLine(b.m_father));
            text += '\n';
        }
        if (!motherFixed) {
            text += "  ";
            AppendText(text, motherWord);
            text += ' ';
            AppendText(text, b.m_mother == kNoRecord ? unknownWord : parentLine(b.m_mother));
            text += '\n';
        }
        const int children = int(b.m_children.size());
        text += "  ";
        AppendNumber(text, children);
        text += ' ';
        AppendText(text, children == 1 ? childWord : childrenWord);
        text += ":\n";
        for (int j = 0; j < children; ++j) {
            text += "    ";
            AppendNumber(text, j + 1);
            text += ": ";
            // The name is the record's text, and the report is markup.
            const CString& name = b.m_childNames[size_t(j)];
            if (HasMarkupCharacters(name))
                AppendText(text, ProtectMarkupText(name));
            else
                AppendText(text, name);
            const DWORD child = b.m_children[size_t(j)];
            const CString* kept = find(child).details;
            AppendText(text, kept ? *kept : details(child, childDetails));
            text += '\n';
        }
        text += '\n';
    }
    return CString(std::string_view(text));
}

void InstallBreedingsReport()
{
    // The writers others installed stay: a null member would put the plain one back.
    AnimalReportHooks hooks = SetAnimalReportHooks(AnimalReportHooks{});
    hooks.breedings = WriteBreedings;
    SetAnimalReportHooks(hooks);
}
