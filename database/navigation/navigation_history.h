// The Go Back / Go Forward history of a database: the places (register, index, record)
// the user has visited, oldest first, with a cursor between them. The document owns one
// and answers, through the host interface, what is shown now and how to go somewhere.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/object.h"
#include "platform/base/types.h"

#include <vector>

class CArchive;

// One place in the history. Its saved form is kept for completeness; the history itself
// is never written to the database file.
class CRecordHistoryElement : public CObject {
    DECLARE_DYNAMIC(CRecordHistoryElement)
public:
    CRecordHistoryElement() = default;
    CRecordHistoryElement(int reg, const char* indexName, LONG record)
        : m_nRegister(reg), m_strIndexName(indexName ? indexName : ""), m_nRecord(record)
    {
    }
    CRecordHistoryElement(const CRecordHistoryElement& other) { *this = other; }
    CRecordHistoryElement& operator=(const CRecordHistoryElement& other)
    {
        m_nRegister = other.m_nRegister;
        m_strIndexName = other.m_strIndexName;
        m_nRecord = other.m_nRecord;
        return *this;
    }

    void Reset();
    // Same register, record and index name (compared exactly).
    BOOL IsSamePlace(const CRecordHistoryElement& other) const;
    // Marker 0xFD15, version 0, register, record, index name.
    void Serialize(CArchive& ar) override;

    static constexpr WORD kMarker = 0xFD15;
    static constexpr LONG kNoRecord = 0x100000;

    int m_nRegister = -1;
    CString m_strIndexName;
    LONG m_nRecord = kNoRecord;
};

// What the history needs of its document.
class CNavigationHost {
public:
    virtual ~CNavigationHost() = default;
    // The place shown now: the shown register, its list's active index name and its
    // selected record (0x100000 when none). False when no register is shown.
    virtual BOOL GetShownPlace(CRecordHistoryElement& place) = 0;
    // Whether record n is still in use in the register at that position.
    virtual BOOL IsRecordInUse(int reg, LONG n) = 0;
    virtual int GetRegisterCount() = 0;
    virtual BOOL GoToRecord(int reg, const char* indexName, LONG n) = 0;
    virtual void RefusalBeep() = 0;
    // Lets the user choose one of the points from..to (by the texts given, in that
    // order); the offset of the chosen text, or -1.
    virtual int ChooseFromList(const std::vector<CString>& /*texts*/) { return -1; }
    // The text of a point in the chooser: the record's name, or for a point without a
    // record the display name of its index (empty when there is no such index).
    virtual CString GetPointText(const CRecordHistoryElement& point) = 0;
};

class CNavigationHistory {
public:
    explicit CNavigationHistory(CNavigationHost* host = nullptr) : m_pHost(host) { }
    void SetHost(CNavigationHost* host) { m_pHost = host; }

    static constexpr int kMaxPoints = 16;

    // Records the place shown now (nothing while recording is suppressed), then drops the
    // points whose record is none or gone.
    void NotePoint();
    void PushPoint(const CRecordHistoryElement& element);
    void Trim();
    void Clear();
    // The points that show a register's search results, one record of a register, or a
    // register at all.
    void ForgetSubsetPoints(int reg);
    void ForgetRecordPoints(int reg, LONG n);
    void ForgetRegisterPoints(int reg);

    BOOL CanGoBack() const { return m_nCursor > 0; }
    BOOL CanGoForward() const { return m_nCursor < int(m_points.size()) - 1; }
    void GoBack();
    void GoForward();
    void GoBackFromList();
    void GoForwardFromList();
    void GoToHistoryPosition(int position);
    void GoToPoint(const CRecordHistoryElement& element);
    // The offset from `from` towards `to` chosen by the user, turned into a position; -1
    // when nothing was chosen.
    int ChoosePoint(int from, int to);

    // Sets the suppression of recording; answers the earlier state.
    BOOL SuppressRecording(BOOL suppress)
    {
        const BOOL previous = m_bSuppress;
        m_bSuppress = suppress;
        return previous;
    }

    std::vector<CRecordHistoryElement> m_points;
    int m_nCursor = 0;
    BOOL m_bSuppress = 0;
    CRecordHistoryElement m_current;

private:
    template <typename Pred> void RemoveWhere(Pred pred);
    void ClampCursor();

    CNavigationHost* m_pHost;
};

// Scope guard that suppresses recording while the program itself changes the views.
class CSuppressNavigation {
public:
    explicit CSuppressNavigation(CNavigationHistory& history)
        : m_history(history), m_bPrevious(history.SuppressRecording(TRUE))
    {
    }
    ~CSuppressNavigation() { m_history.SuppressRecording(m_bPrevious); }
    CSuppressNavigation(const CSuppressNavigation&) = delete;
    CSuppressNavigation& operator=(const CSuppressNavigation&) = delete;

private:
    CNavigationHistory& m_history;
    BOOL m_bPrevious;
};
