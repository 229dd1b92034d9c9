// The check of a list of import fields: no field written twice, a linked field counted once
// per link, at least one field.
#include "tests/exchange/import/import_fixture.h"

#include "exchange/import/field_list_import_dlg.h"

namespace importtest {
namespace {

// A converter that writes several fields, as the whole-name import field writes the
// title, forenames and surname.
class CWritesSeveral : public CTextFieldValue {
public:
    CWritesSeveral(int id, std::vector<int> written) : CTextFieldValue(id), m_written(std::move(written)) {}
    void GetFieldIds(CFieldIdList& ids) const override
    {
        for (int id : m_written)
            ids.Add(id);
    }
    std::vector<int> m_written;
};

using FieldListCheck = ImportTest;

TEST_F(FieldListCheck, AFieldWrittenTwiceIsReported)
{
    CWritesSeveral wholeName(332, {kContactFieldTitle, kContactFieldForenames, kContactFieldSurname});
    CTextFieldValue title(kContactFieldTitle);
    const std::vector<CImportFieldTarget> fields = {{332, 0, &wholeName}, {kContactFieldTitle, 0, &title}};
    EXPECT_EQ(CFieldListImportDlg::CheckImportFieldList(fields, &Contacts()),
              "Duplicate field detected - " + Contacts().GetFieldName(kContactFieldTitle) + ".");
}

TEST_F(FieldListCheck, ALinkedFieldCountsOncePerLink)
{
    CTextFieldValue name(kAnimalFieldName);
    const std::vector<CImportFieldTarget> twiceThroughOne = {{kAnimalFieldFather, kAnimalFieldName, &name},
                                                             {kAnimalFieldFather, kAnimalFieldName, &name}};
    EXPECT_EQ(CFieldListImportDlg::CheckImportFieldList(twiceThroughOne, &Animals()),
              "Duplicate field detected - " + Animals().GetFieldName(kAnimalFieldFather) + ":" +
                  Animals().GetFieldName(kAnimalFieldName) + ".");
    const std::vector<CImportFieldTarget> throughTwo = {{kAnimalFieldFather, kAnimalFieldName, &name},
                                                        {kAnimalFieldMother, kAnimalFieldName, &name},
                                                        {0 + kAnimalFieldName, 0, &name}};
    EXPECT_STREQ(CFieldListImportDlg::CheckImportFieldList(throughTwo, &Animals()), "");
}

TEST_F(FieldListCheck, AtLeastOneField)
{
    EXPECT_STREQ(CFieldListImportDlg::CheckImportFieldList({}, &Animals()), "No import fields were specified.");
    // "Ignore Field" entries count as fields, and are never duplicates.
    EXPECT_STREQ(CFieldListImportDlg::CheckImportFieldList({{1, 0, nullptr}, {1, 0, nullptr}}, &Animals()), "");
}

} // namespace
} // namespace importtest
