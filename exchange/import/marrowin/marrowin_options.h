// The options of the Marrowin 4 import: whether the contacts and notes files are read, how
// the contacts' addresses are laid out, and which fields of this program receive the
// source's user fields, tag and user letters, user date and gene characters. Kept as one
// settings string of the database ("MRUImportMW4Options"): version "c" is written, "a" and
// "b" are still read, and anything else gives the defaults.
#pragma once

#include "exchange/import/import_options.h"

// The "ignore" entry of every target list: the source field is not imported.
constexpr int kMarrowinIgnoreField = 1;

class CImportMarrowinOptions : public CImportOptions {
public:
    CImportMarrowinOptions() { Reset(); }

    void Reset() override;
    void Copy(const CImportOptions& other) override;
    // "c" with 23 items: the version, the common options' string, then every option below.
    CString ToString() const override;
    // "a" (5 items, up to the default country), "b" (6, up to the notes flag) or "c" (23).
    // Another form, an item that does not read, or a field id outside 1..480 resets every
    // option, the common ones included (the result is then FALSE).
    BOOL FromString(const char* text) override;

    int m_bImportContacts;
    int m_bImportNotes;
    int m_bCountryInAddress;
    CString m_strDefaultCountry;
    int m_contactUserFields[5];
    int m_nTagField;
    int m_nUserLetterField;
    int m_nUserDateField;
    int m_userFields[3];
    int m_bMergeGeneFields;
    int m_nMergedGeneField;
    int m_geneFields[4];
};
