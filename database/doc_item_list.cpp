/*
 * Provides the document's item lists, which mark their document as modified when they change and
 * can fill themselves with default items. The defaults come from procedures kept in one table
 * shared by all lists and indexed by kind. A procedure must be registered with SetDocItemDefaults
 * before AddDefaultItems runs, or nothing is added.
 */
#include "database/doc_item_list.h"

#include "database/database_doc.h"

// The second argument must be the direct base class, because IsKindOf follows this chain.
IMPLEMENT_DYNAMIC(CDocItemList, CNamedItemList)
IMPLEMENT_DYNAMIC(CStandardItemList, CDocItemList)
IMPLEMENT_DYNAMIC(CKindedDocItemList, CDocItemList)
IMPLEMENT_DYNAMIC(CLabelSheetTypeList, CKindedDocItemList)
IMPLEMENT_DYNAMIC(CPrinterPaperConfigList, CKindedDocItemList)
IMPLEMENT_DYNAMIC(CTextStyleList, CKindedDocItemList)
IMPLEMENT_DYNAMIC(CTitleHighlightStyleList, CKindedDocItemList)

namespace {

// Null marks a kind without a procedure.
DocItemDefaultsProc g_defaults[int(DocItemListKind::Count)] = {};

} // namespace

CDocItemList::CDocItemList(UINT hashSize) : CNamedItemList(hashSize)
{
}

CDocItemList::~CDocItemList() = default;

void CDocItemList::OnChanged(CDatabaseDoc* owner)
{
    // An owner passed in takes precedence over the stored one; with neither, nothing is marked.
    CDatabaseDoc* doc = owner ? owner : m_pOwner;
    if (doc)
        doc->SetModifiedFlag(TRUE);
}

CStandardItemList::CStandardItemList() : CDocItemList(103)
{
}

CStandardItemList::~CStandardItemList() = default;

DocItemDefaultsProc SetDocItemDefaults(DocItemListKind kind, DocItemDefaultsProc proc)
{
    const int k = int(kind);
    if (k < 0 || k >= int(DocItemListKind::Count))
        return nullptr;
    // Returning the replaced procedure lets a caller put it back later. Null can also mean that
    // the kind was out of range.
    const DocItemDefaultsProc previous = g_defaults[k];
    g_defaults[k] = proc;
    return previous;
}

BOOL HasDocItemDefaults(DocItemListKind kind)
{
    const int k = int(kind);
    return k >= 0 && k < int(DocItemListKind::Count) && g_defaults[k] != nullptr;
}

CKindedDocItemList::CKindedDocItemList(DocItemListKind kind, UINT hashSize) : CDocItemList(hashSize), m_kind(kind)
{
}

void CKindedDocItemList::AddDefaultItems(CDatabaseDoc* owner)
{
    // m_kind is used as an index without a check, so constructors must pass a kind below Count.
    if (const DocItemDefaultsProc proc = g_defaults[int(m_kind)])
        proc(*this, owner);
}

CLabelSheetTypeList::CLabelSheetTypeList() : CKindedDocItemList(DocItemListKind::LabelSheetTypes, 103)
{
    m_strKindName = "Label Sheet Type";
    m_strKindPlural = "Label Sheet Types";
}

CPrinterPaperConfigList::CPrinterPaperConfigList() : CKindedDocItemList(DocItemListKind::PrinterPaperConfigs, 103)
{
    m_strKindName = "Printer/Paper Configuration";
    m_strKindPlural = "Printer/Paper Configurations";
}

// The kind given to the base picks the table slot, so each list class needs its own.
CTextStyleList::CTextStyleList() : CKindedDocItemList(DocItemListKind::TextStyles, 1009)
{
    m_strKindName = "Text Style";
    m_strKindPlural = "Text Styles";
}

CTitleHighlightStyleList::CTitleHighlightStyleList() : CKindedDocItemList(DocItemListKind::TitleHighlightStyles, 103)
{
    m_strKindName = "~AnimalTitle~ Highlight Style";
    m_strKindPlural = "~AnimalTitle~ Highlight Styles";
}
