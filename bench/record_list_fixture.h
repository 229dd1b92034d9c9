// The program's own record list over a register of 100,000 records, for the list
// benchmarks: a register (name, town, weight) with an index by name and one by town, both
// with those three columns, and what each row of each index must show, worked out apart
// from the program (the records' values as they were given, sorted by a plain sort of the
// folded key and the record number). And the check of what a list shows: every cell of
// every row in its view, as the list renders it, against the expected text drawn as a list
// draws a cell, in the list's font and colours, on a bitmap of the same size.
// One translation unit per benchmark program includes it.
#pragma once

#include "controls/popup_support.h"
#include "core/desktop/shared_drawing.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "lists/listwnd/column_list_wnd.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "platform/windows/sysmetrics.h"
#include "records/listview/record_list_wnd.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace benchlist {

constexpr LONG kRecords = 100000;
enum : int { kName = 2, kTown = 3, kWeight = 4 };

const CFieldTable& BenchTable();

class CListBenchRecord : public CRecord {
    DECLARE_DYNCREATE(CListBenchRecord)
public:
    CListBenchRecord() { m_pFieldTable = &BenchTable(); }
};

IMPLEMENT_DYNCREATE(CListBenchRecord, CRecord)

inline const CFieldTable& BenchTable()
{
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CListBenchRecord);
        t->m_strTypeKey = "ListBench";
        t->m_strSingular = "record";
        t->m_strPlural = "records";
        t->m_byRecordType = 0xB2;
        t->m_byCurrentLayout = 1;
        t->m_byFlagByteLimit = 1;
        t->AddField(kName, FieldKindText);
        t->AddField(kTown, FieldKindText);
        t->AddField(kWeight, FieldKindInt);
        t->AddFieldLabel(kName, "b_str_Name", "Name\nName\nName\nName\n20");
        t->AddFieldLabel(kTown, "b_str_Town", "Town\nTown\nTown\nTown\n12");
        t->AddFieldLabel(kWeight, "b_int_Weight", "Weight\nWeight\nWt\nWeight\n5");
        t->CompleteFieldTable();
        return t;
    }();
    return *table;
}

inline std::string RandomName(std::mt19937& rng)
{
    static const char* parts[] = {"br", "am", "ble", "ash", "ford", "el", "m", "on", "dar", "ce", "ir", "ok"};
    std::string name;
    const int n = 2 + int(rng() % 4);
    for (int i = 0; i < n; ++i)
        name += parts[rng() % 12];
    name[0] = char(name[0] - 'a' + 'A');
    return name;
}

inline std::string Folded(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The register with its two indexes, made once.
struct ListFixture {
    ListFixture()
    {
        VlEnsureGuiEngine();
        reg.Attach(&doc, &BenchTable(), doc.AddRegister(&reg));
        reg.m_nHighWater = 2 * kRecords;
        std::mt19937 rng(7);
        for (LONG i = 0; i < kRecords; ++i) {
            CRecord* r = reg.AddNewRecord();
            names.push_back(RandomName(rng));
            towns.push_back(RandomName(rng));
            weights.push_back(LONG(rng() % 90));
            r->SetTextField(kName, names.back().c_str());
            r->SetTextField(kTown, towns.back().c_str());
            r->SetInt(kWeight, weights.back());
        }
        byName = AddIndex("", kName);
        byTown = AddIndex("town", kTown);
        nameOrder = PlainSort(names);
        townOrder = PlainSort(towns);
        for (DWORD n : nameOrder)
            sortedNames.push_back(Folded(names[n]));
        for (int i = 0; i < 200; ++i)
            probes.push_back(RandomName(rng).substr(0, 1 + rng() % 5));
    }
    CRecordIndex* AddIndex(const char* key, int field)
    {
        CSortOrder order;
        order.AddKey(new CTextSortKey(field));
        CSelectionCriteria every;
        every.m_nMode = CSelectionCriteria::kRelaxed;
        CColumnDefList columns;
        MakeColumnDefList(columns, {kName, kTown, kWeight});
        reg.AddIndex(std::make_unique<CRecordIndex>(key, key, &reg, order, every, FALSE, FALSE, -1, &columns), 0);
        return reg.GetIndex(key);
    }
    // The record numbers in the order of the folded texts, equal texts by record number.
    static std::vector<DWORD> PlainSort(const std::vector<std::string>& texts)
    {
        std::vector<DWORD> order(texts.size());
        for (std::size_t n = 0; n < order.size(); ++n)
            order[n] = DWORD(n);
        std::vector<std::string> folded;
        for (const std::string& t : texts)
            folded.push_back(Folded(t));
        std::sort(order.begin(), order.end(),
                  [&](DWORD a, DWORD b) { return folded[a] != folded[b] ? folded[a] < folded[b] : a < b; });
        return order;
    }
    // What row p of the index (by name or by town) shows in a column.
    std::string CellText(bool town, LONG p, int column) const
    {
        const DWORD n = (town ? townOrder : nameOrder)[std::size_t(p)];
        return column == 0 ? names[n] : (column == 1 ? towns[n] : std::to_string(weights[n]));
    }

    CRegisterSet doc;
    CRecordRegister reg;
    CRecordIndex* byName = nullptr;
    CRecordIndex* byTown = nullptr;
    std::vector<std::string> names, towns;
    std::vector<LONG> weights;
    std::vector<DWORD> nameOrder, townOrder;
    std::vector<std::string> sortedNames; // folded, in the order of the list by name
    std::vector<std::string> probes;
};

inline ListFixture& Fixture()
{
    static ListFixture* fixture = new ListFixture;
    return *fixture;
}

// The program's record list in a shown window of its own, showing an index.
struct ShownList {
    ShownList(CRecordIndex* index, int width, int height)
    {
        parent.CreateEx(0, nullptr, "Bench", WS_POPUP | WS_VISIBLE, 0, 0, width + 20, height + 20, nullptr, nullptr);
        list.CreateListWnd(WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &parent, 100);
        list.SetIndex(index, "bench");
        list.ResetSelection();
        list.Refresh(FALSE);
    }
    ~ShownList()
    {
        list.DestroyWindow();
        parent.DestroyWindow();
    }
    CWnd parent;
    CRecordListWnd list;
};

// Empty when the list shows, in every cell of every row in its view, the expected text
// (by row of the list and column) drawn as a list draws a cell; else which cell differs.
inline std::string ShownDiffers(CColumnListWnd& list, const std::function<std::string(LONG row, int column)>& expected)
{
    int width = 0, height = 0;
    std::vector<COLORREF> shown;
    if (!VlGrabWindowPixels(&list, width, height, shown) || width <= 0 || height <= 0)
        return "the list could not be rendered";
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(width, height, 1, 32, nullptr);
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    CFont* oldFont = dc.SelectObject(&GetListFont());
    struct Cell {
        CRect rect;
        LONG row;
        int column;
        std::string text;
    };
    std::vector<Cell> cells;
    // The rows' area: the client area (less the scroll bars) between the headings and the
    // line below the rows.
    CRect client;
    list.GetClientRect(&client);
    client.top = list.GetRowsTop();
    client.bottom = std::min<LONG>(client.bottom, list.GetRowsBottom());
    for (int r = 0; r < list.GetRowsShown(); ++r) {
        const LONG row = list.GetTopIndex() + r;
        if (row >= list.GetItemCount())
            break;
        const CRect rowRect(0, list.GetRowsTop() + r * list.GetRowHeight(), width,
                            list.GetRowsTop() + (r + 1) * list.GetRowHeight());
        const BOOL current = row == list.GetCurrent();
        COLORREF text = 0, back = 0;
        list.GetItemColours(text, back, current, int(row));
        for (int c = 0; c < list.GetColumnCount(); ++c) {
            CRect cell = rowRect;
            list.GetColumnRect(c, &cell);
            if (!cell.IntersectRect(&cell, &client))
                continue;
            cells.push_back({cell, row, c, expected(row, c)});
            dc.FillSolidRect(&cell, back);
            DrawCellText(&dc, cell, current, text, back, cells.back().text.c_str());
        }
    }
    dc.SelectObject(oldFont);
    dc.SelectObject(oldBitmap);
    std::vector<BYTE> drawn(std::size_t(width) * std::size_t(height) * 4);
    bitmap.GetBitmapBits(DWORD(drawn.size()), drawn.data());
    if (cells.empty())
        return "the list shows no row";
    // Each cell inside its edges, where the column separators and the focus frame are drawn.
    for (const Cell& cell : cells)
        for (int y = cell.rect.top + 1; y < cell.rect.bottom - 1; ++y)
            for (int x = cell.rect.left + 2; x < cell.rect.right - 2; ++x) {
                const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
                const COLORREF want = RGB(drawn[4 * i + 2], drawn[4 * i + 1], drawn[4 * i]);
                if (shown[i] != want)
                    return "row " + std::to_string(cell.row) + ", column " + std::to_string(cell.column) +
                        " does not show \"" + cell.text + "\"";
            }
    return {};
}

} // namespace benchlist
