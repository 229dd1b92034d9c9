// The lists every database holds whose item kinds belong to the subsystems that print with
// them: label sheet types, printer and paper configurations and text styles. Each of those
// subsystems installs, once at start-up, the provider of its list's built-in items.
#pragma once

#include "lists/items/doc_item_list.h"

class CDatabaseDoc;

enum class DocItemListKind { LabelSheetTypes, PrinterPaperConfigs, TextStyles, Count };

// Adds the built-in items of one kind to a list of a document.
typedef void (*DocItemDefaultsProc)(CNamedItemList& list, CDatabaseDoc* owner);
// Installs the provider of a kind (null: none); returns the previous one.
DocItemDefaultsProc SetDocItemDefaults(DocItemListKind kind, DocItemDefaultsProc proc);
// Whether a kind has a provider of built-in items.
BOOL HasDocItemDefaults(DocItemListKind kind);

// The steps of a kind's items (new, edit, check a typed name...) and its organiser, which
// the kind's subsystem gives every list of that kind made after it installed them.
struct DocItemKindSteps {
    NamedItemCallbacks callbacks;
    ListEditorFactoryProc createEditor = nullptr;
    // The names the kind's organiser protects from renaming and deleting (its built-in
    // items); none when not set.
    void (*readOnlyNames)(CStringArray& names) = nullptr;
};
void SetDocItemKindSteps(DocItemListKind kind, const DocItemKindSteps& steps);

class CKindedDocItemList : public CDocItemList {
    DECLARE_DYNAMIC(CKindedDocItemList)
public:
    CKindedDocItemList(DocItemListKind kind, UINT hashSize);
    // The installed provider's items; the context is the database document.
    void FillDefaults(CObject* context) override;
    // The base's names and those the kind's steps protect.
    void GetReadOnlyItemNames(CStringArray& names) const override;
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
    // The four built-in configurations may be edited but never deleted or renamed.
    void GetReadOnlyItemNames(CStringArray& names) const override;
};

class CTextStyleList : public CKindedDocItemList {
    DECLARE_DYNAMIC(CTextStyleList)
public:
    CTextStyleList();
};
