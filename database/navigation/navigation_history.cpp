#include "database/navigation/navigation_history.h"

#include "core/storage/database_exception.h"
#include "platform/files/archive.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CRecordHistoryElement, CObject)

namespace {

constexpr int kElementExpected = 8057;
constexpr int kElementUnsupported = 8100;
constexpr WORD kElementVersion = 0;

} // namespace

void CRecordHistoryElement::Reset()
{
    m_nRegister = -1;
    m_strIndexName.Empty();
    m_nRecord = kNoRecord;
}

BOOL CRecordHistoryElement::IsSamePlace(const CRecordHistoryElement& other) const
{
    return m_nRegister == other.m_nRegister && m_nRecord == other.m_nRecord && m_strIndexName == other.m_strIndexName;
}

void CRecordHistoryElement::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kMarker << kElementVersion << LONG(m_nRegister) << m_nRecord << m_strIndexName;
        return;
    }
    Reset();
    try {
        WORD marker = 0, version = 0;
        ar >> marker;
        if (marker != kMarker)
            ThrowDatabaseException(kElementExpected, 1);
        ar >> version;
        if (version != kElementVersion)
            ThrowDatabaseException(kElementUnsupported, 2);
        LONG reg = -1;
        ar >> reg >> m_nRecord >> m_strIndexName;
        m_nRegister = int(reg);
    } catch (...) {
        Reset();
        throw;
    }
}

template <typename Pred> void CNavigationHistory::RemoveWhere(Pred pred)
{
    std::vector<CRecordHistoryElement> kept;
    kept.reserve(m_points.size());
    int cursor = m_nCursor;
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        if (pred(m_points[i])) {
            if (int(i) < m_nCursor)
                --cursor;
            continue;
        }
        kept.push_back(m_points[i]);
    }
    m_points.swap(kept);
    m_nCursor = cursor;
    ClampCursor();
}

void CNavigationHistory::ClampCursor()
{
    m_nCursor = std::clamp(m_nCursor, 0, int(m_points.size()));
}

void CNavigationHistory::NotePoint()
{
    if (m_bSuppress || !m_pHost)
        return;
    CRecordHistoryElement place;
    if (m_pHost->GetShownPlace(place)) {
        if (m_current.m_nRegister >= 0 && !m_current.IsSamePlace(place)) {
            PushPoint(m_current);
            Trim();
        }
        m_current = place;
    }
    RemoveWhere([this](const CRecordHistoryElement& point) {
        return point.m_nRecord == CRecordHistoryElement::kNoRecord ||
            !m_pHost->IsRecordInUse(point.m_nRegister, point.m_nRecord);
    });
}

void CNavigationHistory::PushPoint(const CRecordHistoryElement& element)
{
    ClampCursor();
    if (!m_points.empty() && m_points.back().IsSamePlace(element))
        return;
    m_points.resize(std::size_t(m_nCursor));
    m_points.push_back(element);
    m_nCursor = int(m_points.size());
}

void CNavigationHistory::Trim()
{
    while (int(m_points.size()) > kMaxPoints) {
        m_points.erase(m_points.begin());
        --m_nCursor;
    }
    ClampCursor();
}

void CNavigationHistory::Clear()
{
    m_bSuppress = 0;
    m_points.clear();
    m_nCursor = 0;
    m_current.m_nRegister = -1;
}

void CNavigationHistory::ForgetSubsetPoints(int reg)
{
    RemoveWhere([reg](const CRecordHistoryElement& point) {
        return point.m_nRegister == reg && point.m_strIndexName.CompareNoCase("subset") == 0;
    });
}

void CNavigationHistory::ForgetRecordPoints(int reg, LONG n)
{
    RemoveWhere(
        [reg, n](const CRecordHistoryElement& point) { return point.m_nRegister == reg && point.m_nRecord == n; });
}

void CNavigationHistory::ForgetRegisterPoints(int reg)
{
    RemoveWhere([reg](const CRecordHistoryElement& point) { return point.m_nRegister == reg; });
}

void CNavigationHistory::GoToPoint(const CRecordHistoryElement& element)
{
    if (!m_pHost)
        return;
    if (element.m_nRegister < 0 || element.m_nRegister >= m_pHost->GetRegisterCount()) {
        m_pHost->RefusalBeep();
        return;
    }
    m_current.m_nRegister = -1;
    m_pHost->GoToRecord(element.m_nRegister, element.m_strIndexName, element.m_nRecord);
}

void CNavigationHistory::GoToHistoryPosition(int position)
{
    if (!m_pHost)
        return;
    if (!CanGoForward()) {
        CRecordHistoryElement place;
        if (m_pHost->GetShownPlace(place))
            PushPoint(place);
    }
    // A position the history no longer has goes nowhere.
    if (position < 0 || position >= int(m_points.size())) {
        m_pHost->RefusalBeep();
        Trim();
        return;
    }
    m_nCursor = position;
    const CRecordHistoryElement target = m_points[std::size_t(position)];
    GoToPoint(target);
    Trim();
}

void CNavigationHistory::GoBack()
{
    if (CanGoBack())
        GoToHistoryPosition(m_nCursor - 1);
}

void CNavigationHistory::GoForward()
{
    if (!CanGoForward())
        return;
    ++m_nCursor;
    const CRecordHistoryElement target = m_points[std::size_t(m_nCursor)];
    GoToPoint(target);
}

int CNavigationHistory::ChoosePoint(int from, int to)
{
    if (!m_pHost || from < 0 || to < 0 || from >= int(m_points.size()) || to >= int(m_points.size()))
        return -1;
    const int step = to >= from ? 1 : -1;
    std::vector<CString> texts;
    for (int i = from;; i += step) {
        CString text = m_pHost->GetPointText(m_points[std::size_t(i)]);
        // A name with "&" would otherwise underline the next letter in the menu.
        text.Replace("&", "&&");
        texts.push_back(text);
        if (i == to)
            break;
    }
    const int chosen = m_pHost->ChooseFromList(texts);
    if (chosen < 0 || chosen >= int(texts.size()))
        return -1;
    return from + chosen * step;
}

void CNavigationHistory::GoBackFromList()
{
    const int position = ChoosePoint(m_nCursor - 1, 0);
    if (position >= 0)
        GoToHistoryPosition(position);
}

void CNavigationHistory::GoForwardFromList()
{
    const int position = ChoosePoint(m_nCursor + 1, int(m_points.size()) - 1);
    if (position < 0)
        return;
    m_nCursor = position;
    const CRecordHistoryElement target = m_points[std::size_t(position)];
    GoToPoint(target);
}
