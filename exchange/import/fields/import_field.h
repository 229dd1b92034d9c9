// One field of a source record in an import: the field of the import's record type that
// its text fills (or, through a link field, the field of the linked record that the text
// names), where a fixed-width column lies, which GEDCOM tag it comes from, the kind's
// import settings of its text, and the value object that decodes the text. Import layouts
// and readers keep lists of them, stored as settings strings.
#pragma once

#include "core/containers/owning_array.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CFieldValue;
class CRecordRegister;
class CWnd;

class CImportField : public CConfigItemBase {
    DECLARE_DYNAMIC(CImportField)
public:
    CImportField() = default;
    CImportField(const CImportField& other);
    CImportField& operator=(const CImportField& other);
    ~CImportField() override;

    void Reset();
    void Copy(const CImportField& other);
    CConfigItemBase* Clone() const override { return new CImportField(*this); }
    // Target, link sub-field, width, column, settings and tag equal (texts byte by byte);
    // the converter is not compared.
    BOOL IsEqual(const CConfigItemBase* other) const override;
    // Column from 1, width 1 to 1024, and the column's end within a 2048-character line.
    BOOL IsPositionValid() const;

    // "+tag;target;link sub-field;width;column;settings" (the "+" always written).
    CString ToString() const;
    // Reads a settings string, checking the fields against the register's record type (and
    // a link sub-field against the linked type); FALSE at the first rule broken, which may
    // leave part of the string read. The caller sets the converter afterwards.
    BOOL FromString(const char* text, CRecordRegister* reg);
    // What lists show: the field's name (with the linked field's after ", "); unless
    // nameOnly, then per the flags the column and width (bit 0) and the tag (bit 1), and
    // the converter's description of the settings.
    CString Describe(DWORD flags, CRecordRegister* reg, BOOL nameOnly) const;
    // Runs the kind's settings dialog; TRUE when accepted or when there was nothing to edit.
    BOOL EditSettings(DWORD flags, CRecordRegister* reg, CWnd* parent);
    // Gives the field the converter its target calls for; FALSE when there is none.
    BOOL MakeConverter(CRecordRegister* reg);
    // Takes ownership of the value (null allowed); the previous one is deleted.
    void SetConverter(CFieldValue* converter);

    int m_nTarget = 0;
    int m_nLinkField = 0;
    CString m_strSettings;
    int m_nWidth = 1;
    int m_nColumn = 1;
    CFieldValue* m_pConverter = nullptr;
    CString m_strTag;
};

// The register a link field of reg points to; null when the field is not one of its links.
CRecordRegister* GetImportLinkedRegister(CRecordRegister* reg, int linkFieldId);
