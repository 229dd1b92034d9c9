/*
 * Keeps a form's boxes in order, hands out their ids, and writes and reads the whole form as one
 * compact list. Reading starts from an empty form, makes each box from its type letter, and checks
 * the box references only when every box is in place. Lookups by id use a map from id to position
 * while it is marked valid and scan the boxes otherwise. AddBox and RemoveBox keep a valid map
 * current; code that changes the array or an id directly has to rebuild or clear it.
 */
#include "forms/model/document_form.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "platform/base/exceptions.h"
#include "store/registers/record_register.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

IMPLEMENT_DYNCREATE(CDocumentForm, CFormBase)

CDocumentForm::CDocumentForm()
{
    ResetForm();
}

CDocumentForm::~CDocumentForm() = default;

CConfigItemBase* CDocumentForm::Clone() const
{
    auto* copy = new CDocumentForm;
    // Assign leaves this member out, so the clone has to set it itself.
    copy->m_nPicture = m_nPicture;
    copy->Assign(*this);
    return copy;
}

BOOL CDocumentForm::IsEqual(const CConfigItemBase* other) const
{
    // The cast also gives null for a null argument, which then compares as unequal.
    const auto* o = dynamic_cast<const CDocumentForm*>(other);
    if (!o || m_nPicture != o->m_nPicture || !m_pageSettings.IsEqual(o->m_pageSettings) ||
        m_strCurrentWatermark != o->m_strCurrentWatermark || GetBoxCount() != o->GetBoxCount())
        return FALSE;
    for (int i = 0; i < GetBoxCount(); ++i) {
        const CFormBox* a = GetBox(i);
        const CFormBox* b = o->GetBox(i);
        // The kinds are compared first, so boxes of different classes are never equal, even with
        // the same common properties.
        if (typeid(*a) != typeid(*b) || !a->IsEqual(b))
            return FALSE;
    }
    return TRUE;
}

void CDocumentForm::ResetForm()
{
    m_pageSettings.Reset();
    // This has to follow the reset of the page settings, which would otherwise overwrite it.
    m_pageSettings.m_strPrinterConfig = kDefaultFormPrinterConfig;
    m_nFormOption = 0;
    m_strCurrentWatermark.Empty();
    m_boxes.DeleteAll();
    m_nNextBoxId = 1;
    ClearBoxIndex();
    ResetLayout();
}

void CDocumentForm::Assign(const CDocumentForm& source)
{
    // On self-assignment DeleteAll would destroy the very boxes to be cloned.
    if (&source != this) {
        m_pageSettings = source.m_pageSettings;
        m_nFormOption = source.m_nFormOption;
        m_strCurrentWatermark = source.m_strCurrentWatermark;
        m_boxes.DeleteAll();
        for (int i = 0; i < source.GetBoxCount(); ++i) {
            auto* copy = dynamic_cast<CFormBox*>(source.GetBox(i)->Clone());
            if (!copy)
                AfxThrowNotSupportedException();
            m_boxes.Add(copy);
        }
        m_nNextBoxId = source.m_nNextBoxId;
        // The map holds positions, not pointers, so a copy of it is right for clones added in the
        // same order.
        m_bBoxIndexValid = source.m_bBoxIndexValid;
        m_boxIndex = source.m_bBoxIndexValid ? source.m_boxIndex : std::unordered_map<UINT, int>();
    }
    ResetLayout();
}

CString CDocumentForm::GetSettingsString() const
{
    return GetSettingsString(nullptr);
}

CString CDocumentForm::GetSettingsString(const CBoxSettingsPattern* const* patterns) const
{
    const int count = GetBoxCount();
    const CString base = GetBaseSettingsString();
    const CString page = m_pageSettings.GetSettingsString();
    const CString boxCount = IntToText(count);
    // Sized once and never grown: the items below are views into these strings, and the strings
    // must stay where they are until the list is encoded.
    std::vector<CString> boxes(static_cast<std::size_t>(count));
    std::vector<std::string_view> items;
    items.reserve(static_cast<std::size_t>(count) + 5);
    items.insert(items.end(), {"b", base.View(), page.View(), TriStateLetter(m_nFormOption), boxCount.View()});
    for (int i = 0; i < count; ++i) {
        const CFormBox* box = GetBox(i);
        const CBoxSettingsPattern* pattern = patterns ? patterns[i] : nullptr;
        // A pattern supplies the box's own part from earlier and takes only the common properties
        // fresh from the box.
        const CString settings = pattern ? pattern->Write(box->m_props) : box->GetSettingsString();
        CString& text = boxes[static_cast<std::size_t>(i)];
        text.Preallocate(settings.GetLength() + 1);
        text += box->GetTypeLetter();
        text += settings;
        items.push_back(text.View());
    }
    return EncodeStringViews(items.data(), static_cast<int>(items.size()));
}

BOOL CDocumentForm::Fail(int step)
{
    m_nReadFailure = step;
    return FALSE;
}

// Checks that every box named by an edge, a spacing or a size exists. Only existence counts: a box
// that names itself passes here and comes to light in the layout, where it never completes.
bool CDocumentForm::ReferencesResolve() const
{
    auto known = [this](int id) { return IndexOfBoxId(id) >= 0; };
    for (int i = 0; i < GetBoxCount(); ++i) {
        const CBoxCommonProperties& p = GetBox(i)->m_props;
        for (const CBoxEdgeRule* rule : {&p.m_horizontal, &p.m_vertical}) {
            if (rule->RefersToBox() && !known(rule->m_nReferenceBox))
                return false;
            if (rule->m_spacing.m_nMode == PercentOfBox && !known(rule->m_spacing.m_nBoxId))
                return false;
        }
        for (const CBoxPosition* size : {&p.m_width, &p.m_height})
            if (size->m_nMode == PercentOfBox && !known(size->m_nBoxId))
                return false;
    }
    return true;
}

BOOL CDocumentForm::SetFromSettingsString(const char* text)
{
    ResetForm();
    m_nReadFailure = 0;
    CStringArray list;
    // Five elements precede the boxes in the newer text, so kMaxBoxes + 5 is the longest list
    // accepted.
    if (!DecodeStringList(text, list, kMaxBoxes + 6) || list.GetSize() == 0 || list.GetSize() > kMaxBoxes + 5)
        return Fail(2);
    const INT_PTR count = list.GetSize();
    const bool versionB = list[0] == "b" && count >= 5;
    if (!versionB && !(list[0] == "a" && count >= 4))
        return Fail(3);
    if (!SetBaseFromSettingsString(list[1]))
        return Fail(4);
    if (!m_pageSettings.SetFromSettingsString(list[2]))
        return Fail(5);
    int next = 3;
    if (versionB && !TextToTriState(list[next++], &m_nFormOption))
        return Fail(6);
    int boxes = 0;
    if (!TextToInt32(list[next++], &boxes))
        return Fail(7);
    // By now next is 5 for a "b" text and 4 for an "a" text, so a "b" text with two boxes must
    // have exactly seven elements. The sum is made in long long because a stored count near the
    // int limit would overflow.
    if (boxes < 0 || static_cast<long long>(boxes) + next != count)
        return Fail(8);
    for (int i = 0; i < boxes; ++i) {
        const CString& element = list[next + i];
        // An element needs its type letter and at least one character of settings.
        if (element.GetLength() < 2)
            return Fail(9);
        CFormBox* box = CreateFormBox(element[0]);
        if (!box)
            return Fail(9);
        // Added before it is read, so that the form already owns the box when reading fails.
        m_boxes.Add(box);
        if (!box->SetFromSettingsString(static_cast<const char*>(element) + 1))
            return Fail(9);
    }
    // Above the highest id, counted wide: a box of the largest id leaves the next id at
    // that largest id, and AddBox then looks for a free one.
    long long nextId = 1;
    for (int i = 0; i < GetBoxCount(); ++i)
        nextId = std::max(nextId, static_cast<long long>(GetBox(i)->m_props.m_nId) + 1);
    m_nNextBoxId = static_cast<int>(std::min<long long>(nextId, INT_MAX));
    // The reference check looks up many ids; with the map each lookup avoids a scan of all boxes.
    // It is dropped again once the check is done.
    BuildBoxIndex();
    if (!ReferencesResolve()) {
        ResetForm();
        return Fail(11);
    }
    ClearBoxIndex();
    return TRUE;
}

// Takes ownership of the box and gives it a new id, replacing the one it carries, so a cloned box
// can be added without clashing with its source.
int CDocumentForm::AddBox(CFormBox* box)
{
    int id = std::max(m_nNextBoxId, 1);
    if (IndexOfBoxId(id) >= 0) {
        // The ids run up to the largest there is: the lowest one no box has.
        std::vector<int> taken;
        for (int i = 0; i < GetBoxCount(); ++i)
            taken.push_back(GetBox(i)->m_props.m_nId);
        std::sort(taken.begin(), taken.end());
        id = 1;
        // With ids 1, 2 and 4 taken, the candidate goes from 1 to 2 to 3, and the 4 ends the
        // search at 3.
        for (int t : taken)
            if (t == id)
                ++id;
            else if (t > id)
                break;
    }
    // The next id only moves up; filling a gap with a low id leaves it alone.
    if (id >= m_nNextBoxId)
        m_nNextBoxId = id < INT_MAX ? id + 1 : INT_MAX;
    box->m_props.m_nId = id;
    m_boxes.Add(box);
    if (m_bBoxIndexValid)
        m_boxIndex[UINT(id)] = GetBoxCount() - 1;
    return id;
}

BOOL CDocumentForm::RemoveBox(CFormBox* box)
{
    const int index = m_boxes.FindPtr(box);
    if (index < 0)
        return FALSE;
    m_boxes.RemoveAt(index);
    delete box;
    // The boxes behind the removed one have moved down a place, so all their entries need
    // renewing.
    if (m_bBoxIndexValid)
        BuildBoxIndex();
    return TRUE;
}

void CDocumentForm::ReleaseBoxes(std::vector<std::unique_ptr<CFormBox>>& boxes)
{
    boxes.clear();
    boxes.reserve(static_cast<std::size_t>(GetBoxCount()));
    for (int i = 0; i < GetBoxCount(); ++i)
        boxes.emplace_back(GetBox(i));
    // Drops the pointers without deleting the boxes, which the unique pointers now own.
    m_boxes.RemoveAll();
    ClearBoxIndex();
    ResetLayout();
}

CFormBox* CDocumentForm::FindBoxByName(const char* name, int* index) const
{
    // A null name looks for a box with an empty name; the first match in form order wins.
    const CString wanted(name ? name : "");
    for (int i = 0; i < GetBoxCount(); ++i)
        if (GetBox(i)->m_props.m_strName == wanted) {
            if (index)
                *index = i;
            return GetBox(i);
        }
    if (index)
        *index = -1;
    return nullptr;
}

int CDocumentForm::IndexOfBoxId(int id) const
{
    if (m_bBoxIndexValid) {
        auto it = m_boxIndex.find(UINT(id));
        return it == m_boxIndex.end() ? -1 : it->second;
    }
    for (int i = 0; i < GetBoxCount(); ++i)
        if (GetBox(i)->m_props.m_nId == id)
            return i;
    return -1;
}

CFormBox* CDocumentForm::FindBoxWithId(int id, int* index) const
{
    const int i = IndexOfBoxId(id);
    if (index)
        *index = i;
    return i >= 0 ? GetBox(i) : nullptr;
}

void CDocumentForm::BuildBoxIndex()
{
    m_boxIndex.clear();
    for (int i = 0; i < GetBoxCount(); ++i)
        m_boxIndex[UINT(GetBox(i)->m_props.m_nId)] = i;
    m_bBoxIndexValid = true;
}

void CDocumentForm::ClearBoxIndex()
{
    m_boxIndex.clear();
    m_bBoxIndexValid = false;
}

// Three boxes named "A" become "A", "A(2)" and "A(3)". Since renamed boxes are themselves compared
// with later ones, "A", "A", "A(2)" ends as "A", "A(2)", "A(2)(2)".
void CDocumentForm::MakeBoxNamesUnique()
{
    for (int i = 0; i < GetBoxCount(); ++i) {
        const CString name = GetBox(i)->m_props.m_strName;
        int k = 2;
        for (int j = i + 1; j < GetBoxCount(); ++j) {
            CString& other = GetBox(j)->m_props.m_strName;
            if (other == name)
                other.Format("%s(%d)", static_cast<const char*>(name), k++);
        }
    }
}

void CDocumentForm::BindRecord(CRecordRegister* reg, DWORD record, BOOL forPaper)
{
    for (int i = 0; i < GetBoxCount(); ++i) {
        // Set before PrepareContent, so a box can take it into account while it prepares.
        GetBox(i)->m_bForPaper = forPaper;
        GetBox(i)->PrepareContent(reg, record);
    }
    // A watermark file is used as it stands; otherwise the field is expanded for the record, and
    // without a register there is nothing to expand and the watermark is empty.
    if (m_pageSettings.m_nWatermarkIsFile)
        m_strCurrentWatermark = m_pageSettings.m_strWatermarkFile;
    else if (reg)
        reg->ExpandRecordTemplate(m_strCurrentWatermark, LONG(record), m_pageSettings.m_strWatermarkField, "", "", 0);
    else
        m_strCurrentWatermark.Empty();
}

void CDocumentForm::ResetLayout()
{
    ClearLayoutMetrics();
    m_nPageWidth = m_nExtentRight = m_nExtentBottom = m_nPageCount = 0;
    m_bLayoutValid = FALSE;
    for (int i = 0; i < GetBoxCount(); ++i)
        GetBox(i)->ResetLayout();
}
