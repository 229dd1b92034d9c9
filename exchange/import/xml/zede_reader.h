// The reader of XML exchange documents: expat parses the file in pieces, and every
// `record` of the animal table (and, when the options ask, of the contact table) becomes
// one import record of values, handed out in file order. Only what the format needs is
// accepted: no document type declaration (so no entities of any kind, internal, external
// or parameter), at most 25 nested elements, one field's text up to a megabyte, and the
// document must end where it should: a file cut short is reported, not taken as complete.
#pragma once

#include "exchange/import/import_options.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "store/records/zede_exchange.h"
#include "values/dates/date_value.h"
#include "values/numbers/currency_value.h"

#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CDatabaseDoc;
class CRegisterSet;
class CRecordRegister;

constexpr const char* kZedeImportOptionsSetting = "MRUImportZEDEData";

// The options of the XML import: the common ones, whether the contact table is imported,
// whether a contact's address always carries its country, and the country an address
// without one is in.
class CZedeImportOptions : public CImportOptions {
public:
    CZedeImportOptions() { Reset(); }

    void Reset() override;
    void Copy(const CImportOptions& other) override;
    // "a", the base options' string, the two flags' letters and the country.
    CString ToString() const override;
    // Exactly that form; anything else gives the defaults (FALSE).
    BOOL FromString(const char* text) override;

    int m_bImportContacts;
    int m_bCountryInAddress;
    CString m_strDefaultCountry;
};

// The limits of what a file may hold.
constexpr int kZedeMaxDepth = 25;
constexpr int kZedeMaxFieldText = 1 << 20;
constexpr int kZedeMaxRecordElements = 100000;

// The type an element of that number has when it names none.
const char* ZedeDefaultType(int fid);

// A value of an element converted by its type; what a converted value is depends on the
// type (the date, the amount, the number, the flag or the text).
struct ZedeConvertedValue {
    enum Kind { None, Text, Date, Currency, Int, Flag } kind = None;
    CString text;
    DateValue date;
    CurrencyValue amount;
    LONG number = 0;
};
// Types compared ignoring case; an amount by its format ("$%a.%b" when it has none), read
// the same whatever the regional settings.
ZedeConvertedValue ConvertZedeValue(const CString& value, const CString& type, const CString& format);

class CZedeReader : public CZedeImportContext {
public:
    // doc gives the registers the records go to (and, when it is a database document, the
    // telephone Formats); the options are read as they are at each record.
    CZedeReader(CRegisterSet* doc, const CZedeImportOptions& options);
    ~CZedeReader() override;
    CZedeReader(const CZedeReader&) = delete;
    CZedeReader& operator=(const CZedeReader&) = delete;

    // Opens the file to read from its start; empty when ready, else the message to show.
    CString OpenFile(const char* path);
    // Reads from a text held in memory (it must outlive the reading).
    CString OpenText(const char* data, std::size_t size);
    void Close();

    // The next record: 1 with it in out, 0 at the regular end of the document, -1 when the
    // reading stopped on an error (GetError says why).
    int Next(std::unique_ptr<CZedeRecordValues>& out);
    const CString& GetError() const { return m_strError; }
    // Values read with letters the code page lacks (written as their base letter or "?"),
    // each as where it is ("Vivezud 3, Name") and what it became, since the last call.
    std::vector<std::pair<CString, CString>> TakeChangedValues();
    // Values whose text their field could not read (a date that is no date), left empty,
    // each as where it is and its text, since the last call.
    std::vector<std::pair<CString, CString>> TakeUnreadValues();
    // The root element's version (0 until one was accepted) and source.
    int GetVersion() const { return m_nVersion; }
    const CString& GetSource() const { return m_strSource; }

    // ---- CZedeImportContext
    bool IsOwnSource() const override { return m_bOwnSource; }
    void BuildContactAddress(const CString& street1, const CString& street2, const CString& street3,
                             const CString& city, const CString& state, const CString& zip, const CString& country,
                             CString& address, CString& countryOut, CString& formatName) override;
    CString FindPhoneFormat(const CString& number) override;

    // The parser's callbacks (zede_reader.cpp).
    void OnStartElement(const char* name, const char** attributes);
    void OnEndElement();
    void OnCharacters(const char* text, int length);
    void OnDocumentType();

private:
    struct Element {
        std::string name;
        std::vector<std::string> attributeNames;
        std::vector<std::string> attributeValues;
        const std::string* Attribute(const char* key) const;
    };
    struct TableMap {
        ZedeFieldMap map;
        std::unordered_map<int, std::size_t> byFid;
        bool made = false;
    };

    void Reset();
    bool CreateParser();
    void SetFormatError(const char* text);
    bool ParseMore();
    void BeginRecord(int depth);
    void BeginField(const Element& element, int depth);
    void EndField();
    void EndRecord();
    TableMap& MapOf(CRecordRegister* reg);
    // The value of the element for the field; null when there is none, with *unread set when
    // the element gave a text that the field's kind could not read.
    CFieldValue* BuildValue(CRecordRegister* target, int fieldId, const ZedeReadElement& element, bool* unread) const;

    CRegisterSet* m_pDoc;
    const CZedeImportOptions& m_options;
    void* m_pParser = nullptr;
    FILE* m_pFile = nullptr;
    const char* m_pText = nullptr;
    std::size_t m_nTextSize = 0;
    std::size_t m_nTextRead = 0;
    bool m_bEnded = false;
    std::vector<char> m_buffer;

    std::deque<std::unique_ptr<CZedeRecordValues>> m_queue;
    CString m_strError;
    CString m_strFormatError;
    int m_nVersion = 0;
    CString m_strSource;
    bool m_bOwnSource = false;

    Element m_stack[kZedeMaxDepth];
    int m_nDepth = -1;
    CRecordRegister* m_pTable = nullptr;
    int m_nRecordDepth = -1;
    int m_nFieldDepth = -1;
    bool m_bInField = false;
    std::string m_fieldText;
    std::vector<int> m_groups;
    int m_nNextGroup = 1;
    ZedeReadElements m_elements;
    // For each of m_elements: whether a letter of its text was not in the code page.
    std::vector<bool> m_elementChanged;
    // The records of each table read so far (animals, contacts).
    long m_nRecordsRead[2] = {0, 0};
    std::vector<std::pair<CString, CString>> m_changedValues;
    std::vector<std::pair<CString, CString>> m_unreadValues;
    TableMap m_maps[2];
};
