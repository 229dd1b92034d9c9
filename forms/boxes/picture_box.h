// The picture box (type letter "p"): one of the four pictures an animal record keeps
// ("PictureFileName1" to "PictureFileName4"), with an optional label line above it. A field
// prefix reaches the pictures of a related record ("Father" shows the father's picture).
// The box turns its choice into a markup text in the Centre area: the picture code, or a
// message when the record has no picture in that field.
//
// Settings strings:
//   source: "c", relation letter, picture number (1..4), label. The older "b" lacks the
//           label and "a" the number as well.
//   box:    "b", the common properties string, the source string, the field prefix. The
//           older "a" lacks the prefix.
// The relation letter names a related record the old way; a box read with one other than
// "i" turns it into its field prefix and writes "i" from then on.
#pragma once

#include "forms/boxes/text_area_box.h"
#include "core/text/replace.h"

// The name a new picture box gets.
constexpr char kPictureBoxName[] = "Picture";
// The text style of the label line.
constexpr char kPictureLabelStyleName[] = "Picture Label";
// How many picture fields a record has.
constexpr int kPictureFieldCount = 4;
// The relation codes the settings string can name: 0 to 13.
constexpr int kRelationCodeCount = 14;

// The letter of a relation code ("i" for 0 ...); "" for a code outside 0..13.
CString FormatRelationLetter(int code);
// One of the fourteen letters alone gives its code; FALSE for anything else, leaving the
// code unchanged.
BOOL ParseRelationLetter(const char* text, int& code);
// The field-name prefix of a relation code: "Father" for codes 6 to 13, else empty.
CString RelationFieldPrefix(int code);

class CPictureBoxSource : public CObject {
public:
    CPictureBoxSource() = default;
    ~CPictureBoxSource() override = default;
    CPictureBoxSource(const CPictureBoxSource& other) : CObject() { *this = other; }
    CPictureBoxSource& operator=(const CPictureBoxSource& other)
    {
        m_nRelation = other.m_nRelation;
        m_nPictureNumber = other.m_nPictureNumber;
        m_strLabel = other.m_strLabel;
        return *this;
    }

    CString GetSettingsString() const;
    // FALSE for a text that is no list, an unknown version, a count that does not fit its
    // version, a relation letter that is not one of the fourteen, or a picture number that
    // is no number or outside 1..4; the source is then left as it was. A text that reads
    // gives picture 1 and no label unless it says otherwise.
    BOOL SetFromSettingsString(const char* text);
    // The nine areas the box shows: the label line (in the label style, the prefix put into
    // its field references; an escaped "\<" is a plain "<" and gets none) and the picture of
    // the prefixed picture field, in the Centre. A record without that picture shows a
    // message on screen and nothing on paper.
    void GetMarkup(CBoxTextAreas& definition, const char* fieldPrefix, BOOL forPaper = FALSE) const;

    int m_nRelation = 0;
    int m_nPictureNumber = 1;
    CString m_strLabel;
};

class CPictureBox : public CTextAreaBox {
public:
    CPictureBox() { SetDefaults(); }
    ~CPictureBox() override = default;

    // Picture 1, no label, no prefix and the name "Picture".
    void SetDefaults();

    CConfigItemBase* Clone() const override;
    // Common properties, picture number, label and prefix.
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void Reset() override;
    CString GetSettingsString() const override;
    // FALSE for a text that is no list, an unknown version or count, or common properties
    // or a source that do not read; the box is then left as it was.
    BOOL SetFromSettingsString(const char* text) override;
    BOOL MeasureContent(CSize& size, CRecordRegister* reg, CDocumentForm* form, CDC* dc, CSize limit,
                        int spaceLeftOnPage, int largestUsableHeight) override;
    void PrepareContent(CRecordRegister* reg, DWORD record) override;
    char GetTypeLetter() const override { return 'p'; }
    // The Picture page after the common ones (forms/ui/picture_box_page.cpp); on OK the
    // page's number and label come back. The page never edits the prefix.
    void AddPropertyPages(CFormBoxPropertiesSheet* sheet) override;
    BOOL ApplyPropertyPages(CFormBoxPropertiesSheet* sheet) override;

    CPictureBoxSource m_source;
    CString m_strFieldPrefix;
};

// Makes "p" create picture boxes; the forms' start-up calls it once.
void RegisterPictureBoxKind();
