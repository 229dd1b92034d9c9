// The data sources that take a merge field's value from a field of a record: of the record
// being output, of the record one of its link fields points to, or of an alternate record
// the user picks when the form is output. Each turns the stored value into a flag for the
// Flag Graphic rendition or a text for the text renditions.
#pragma once

#include "merge/merge_source.h"

class CFieldValue;
class CFieldRef;

// The shared part of the nine: where the value comes from and when it is computed.
class CFieldDataSource : public CMergeDataSourceBase {
    DECLARE_DYNAMIC(CFieldDataSource)
public:
    CFieldDataSource();

    BOOL AddPrompts(CMergeOutputBox* box, CDC* dc, CRecordRegister* reg, DWORD record, DWORD fieldReference,
                    CPromptList* prompts, DWORD outputFlags, const char* formKey, const char* id, int& flag,
                    CString& text) override;
    BOOL ReadAnswers(CMergeOutputBox* box, CDC* dc, CRecordRegister* reg, DWORD record, DWORD fieldReference,
                     CPromptList* prompts, DWORD outputFlags, const char* formKey, const char* id, int& flag,
                     CString& text) override;
    BOOL GetValue(CMergeOutputBox* box, CRecordRegister* reg, DWORD record, DWORD fieldReference, DWORD outputFlags,
                  const char* formKey, const char* id, int& flag, CString& text) override;

    // The class's computation from a record; results are left alone when nothing is found.
    virtual void ReadFieldValue(CRecordRegister* reg, DWORD record, DWORD fieldReference, int& flag,
                                CString& text) = 0;

    // Reads the value a field reference designates: the record's own field, or the field
    // of the record a link field points to. FALSE when the link or field is not one of the
    // type's, the link is not set or the record cannot be read; otherwise ref holds the
    // value and valueReg, valueRecord and valueField say where it came from.
    static BOOL FindReferencedValue(CRecordRegister* reg, DWORD record, DWORD fieldReference, CFieldRef& ref,
                                    CRecordRegister** valueReg, DWORD* valueRecord, int* valueField);
    // The register a link field of the register's type points into; null when none.
    static CRecordRegister* GetLinkedRegister(CRecordRegister* reg, int linkFieldId);
};

// Split a Field reference into its link field id (bits 0-9) and field id (bits 10-19).
inline int MergeReferenceLink(DWORD reference) { return int(reference & 0x3FF); }
inline int MergeReferenceField(DWORD reference) { return int((reference >> 10) & 0x3FF); }
inline DWORD MakeMergeReference(int fieldId, int linkFieldId) { return DWORD(fieldId) * 1024 + DWORD(linkFieldId); }

// "Field-Flag" as a flag: the stored value as it is.
class CBoolFromBoolFieldSource : public CFieldDataSource {
    DECLARE_DYNAMIC(CBoolFromBoolFieldSource)
public:
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    CPropertyPage* CreatePage(CWnd* owner) override;
    void ReadFieldValue(CRecordRegister* reg, DWORD record, DWORD fieldReference, int& flag, CString& text) override;
    void SetDefaults() { CMergeDataSourceBase::SetDefaults(); }
    void CopyFrom(const CBoolFromBoolFieldSource& other) { CMergeDataSourceBase::CopyFrom(other); }
    BOOL IsEqual(const CBoolFromBoolFieldSource& other) const { return CMergeDataSourceBase::IsEqual(other); }
};

// "Field-Text" as a flag, through two word lists.
class CBoolFromTextFieldSource : public CFieldDataSource {
    DECLARE_DYNAMIC(CBoolFromTextFieldSource)
public:
    CBoolFromTextFieldSource();
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    CPropertyPage* CreatePage(CWnd* owner) override;
    void ReadFieldValue(CRecordRegister* reg, DWORD record, DWORD fieldReference, int& flag, CString& text) override;
    void SetDefaults();
    void CopyFrom(const CBoolFromTextFieldSource& other);
    BOOL IsEqual(const CBoolFromTextFieldSource& other) const;

    CString m_strFalseWords;
    CString m_strTrueWords;
};

// "Field-Flag" as a text: the false, true or not-given text.
class CTextFromBoolFieldSource : public CFieldDataSource {
    DECLARE_DYNAMIC(CTextFromBoolFieldSource)
public:
    CTextFromBoolFieldSource();
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    CPropertyPage* CreatePage(CWnd* owner) override;
    void ReadFieldValue(CRecordRegister* reg, DWORD record, DWORD fieldReference, int& flag, CString& text) override;
    void SetDefaults();
    void CopyFrom(const CTextFromBoolFieldSource& other);
    BOOL IsEqual(const CTextFromBoolFieldSource& other) const;

    CString m_strFalseText;
    CString m_strTrueText;
    CString m_strNotGiven;
};

// "Field-Currency": the amount by two currency patterns.
class CTextFromCurrencyFieldSource : public CFieldDataSource {
    DECLARE_DYNAMIC(CTextFromCurrencyFieldSource)
public:
    static constexpr DWORD kShowIfZero = 0x1000;
    CTextFromCurrencyFieldSource();
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    CPropertyPage* CreatePage(CWnd* owner) override;
    void ReadFieldValue(CRecordRegister* reg, DWORD record, DWORD fieldReference, int& flag, CString& text) override;
    void SetDefaults();
    void CopyFrom(const CTextFromCurrencyFieldSource& other);
    BOOL IsEqual(const CTextFromCurrencyFieldSource& other) const;

    CString m_strPositiveFormat;
    CString m_strNegativeFormat;
    DWORD m_nCurrencyFlags = kShowIfZero;
};

// "Field-Date": the date by a date format.
class CTextFromDateFieldSource : public CFieldDataSource {
    DECLARE_DYNAMIC(CTextFromDateFieldSource)
public:
    CTextFromDateFieldSource();
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    CPropertyPage* CreatePage(CWnd* owner) override;
    void ReadFieldValue(CRecordRegister* reg, DWORD record, DWORD fieldReference, int& flag, CString& text) override;
    void SetDefaults();
    void CopyFrom(const CTextFromDateFieldSource& other);
    BOOL IsEqual(const CTextFromDateFieldSource& other) const;

    CString m_strDateFormat;
};

// "Field-Count": the number, zero-padded to the minimum digits.
class CTextFromIntFieldSource : public CFieldDataSource {
    DECLARE_DYNAMIC(CTextFromIntFieldSource)
public:
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    CPropertyPage* CreatePage(CWnd* owner) override;
    void ReadFieldValue(CRecordRegister* reg, DWORD record, DWORD fieldReference, int& flag, CString& text) override;
    void SetDefaults();
    void CopyFrom(const CTextFromIntFieldSource& other);
    BOOL IsEqual(const CTextFromIntFieldSource& other) const;

    int m_nMinDigits = 0;
};

// The text of a text field (or the name of a linked record, or of the record itself).
class CTextFromTextFieldSource : public CFieldDataSource {
    DECLARE_DYNAMIC(CTextFromTextFieldSource)
public:
    CTextFromTextFieldSource();
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    CPropertyPage* CreatePage(CWnd* owner) override;
    void ReadFieldValue(CRecordRegister* reg, DWORD record, DWORD fieldReference, int& flag, CString& text) override;
    void SetDefaults() { CMergeDataSourceBase::SetDefaults(); }
    void CopyFrom(const CTextFromTextFieldSource& other) { CMergeDataSourceBase::CopyFrom(other); }
    BOOL IsEqual(const CTextFromTextFieldSource& other) const { return CMergeDataSourceBase::IsEqual(other); }
};

// A multiline text field as one line, its lines joined.
class CTextFromTextMultiFieldSource : public CFieldDataSource {
    DECLARE_DYNAMIC(CTextFromTextMultiFieldSource)
public:
    CTextFromTextMultiFieldSource();
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    CPropertyPage* CreatePage(CWnd* owner) override;
    void ReadFieldValue(CRecordRegister* reg, DWORD record, DWORD fieldReference, int& flag, CString& text) override;
    void SetDefaults();
    void CopyFrom(const CTextFromTextMultiFieldSource& other);
    BOOL IsEqual(const CTextFromTextMultiFieldSource& other) const;

    CString m_strJoinText;
};

// A multiline text field as it is.
class CTextMultiFromTextMultiFieldSource : public CFieldDataSource {
    DECLARE_DYNAMIC(CTextMultiFromTextMultiFieldSource)
public:
    CTextMultiFromTextMultiFieldSource();
    CString GetSettingsString() const override;
    BOOL SetFromSettingsString(const char* text) override;
    CPropertyPage* CreatePage(CWnd* owner) override;
    void ReadFieldValue(CRecordRegister* reg, DWORD record, DWORD fieldReference, int& flag, CString& text) override;
    void SetDefaults() { CMergeDataSourceBase::SetDefaults(); }
    void CopyFrom(const CTextMultiFromTextMultiFieldSource& other) { CMergeDataSourceBase::CopyFrom(other); }
    BOOL IsEqual(const CTextMultiFromTextMultiFieldSource& other) const
    {
        return CMergeDataSourceBase::IsEqual(other);
    }
};

// The word-list test shared by the text-field and custom flag sources: 0 when the text is
// one of the false words, else 1 when one of the true words, else -1; case is ignored and
// the lists are split at commas outside round brackets.
int MatchFlagWords(const char* text, const char* falseWords, const char* trueWords);

// A count as a decimal zero-padded to the minimum digits (held to 0..10).
CString FormatMergeCount(int value, int minDigits);
