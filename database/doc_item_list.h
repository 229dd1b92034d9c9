// The named-item lists that belong to a database rather than to a record type or to the
// program: they are saved in the database file's body, and any change made through them
// marks their document modified.
#pragma once

#include "database/named_item_list.h"

class CDatabaseDoc;

class CDocItemList : public CNamedItemList {
    DECLARE_DYNAMIC(CDocItemList)
public:
    explicit CDocItemList(UINT hashSize = 103);
    ~CDocItemList() override;

    // A change through the list's steps marks the owner modified.
    void OnChanged(CDatabaseDoc* owner) override;

    // Set by the document that adds the list.
    CDatabaseDoc* m_pOwner = nullptr;
};

// The lists of the main database that come with built-in contents.
class CStandardItemList : public CDocItemList {
    DECLARE_DYNAMIC(CStandardItemList)
public:
    CStandardItemList();
    ~CStandardItemList() override;

    // The main database, set with the owner when the main database adds the list.
    CDatabaseDoc* m_pMainDocument = nullptr;
};

// The four lists every database holds. Their item kinds and built-in items belong to
// the subsystems that print and draw with them; each of those installs, once at start-up,
// the provider of its list's built-in items.
enum class DocItemListKind { LabelSheetTypes, PrinterPaperConfigs, TextStyles, TitleHighlightStyles, Count };

// Adds the built-in items of one kind to a list of a document.
typedef void (*DocItemDefaultsProc)(CNamedItemList& list, CDatabaseDoc* owner);
// Installs the provider of a kind (null: none); returns the previous one.
DocItemDefaultsProc SetDocItemDefaults(DocItemListKind kind, DocItemDefaultsProc proc);
// Whether a kind has a provider of built-in items.
BOOL HasDocItemDefaults(DocItemListKind kind);

class CKindedDocItemList : public CDocItemList {
    DECLARE_DYNAMIC(CKindedDocItemList)
public:
    CKindedDocItemList(DocItemListKind kind, UINT hashSize);
    void AddDefaultItems(CDatabaseDoc* owner) override;
    const DocItemListKind m_kind;
};

class CLabelSheetTypeList : public CKindedDocItemList {
    DECLARE_DYNAMIC(CLabelSheetTypeList)
public:
    CLabelSheetTypeList();
};

class CPrinterPaperConfigList : public CKindedDocItemList {
    DECLARE_DYNAMIC(CPrinterPaperConfigList)
public:
    CPrinterPaperConfigList();
};

class CTextStyleList : public CKindedDocItemList {
    DECLARE_DYNAMIC(CTextStyleList)
public:
    CTextStyleList();
};

class CTitleHighlightStyleList : public CKindedDocItemList {
    DECLARE_DYNAMIC(CTitleHighlightStyleList)
public:
    CTitleHighlightStyleList();
};
