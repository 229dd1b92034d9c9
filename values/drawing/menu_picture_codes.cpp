#include "values/drawing/menu_picture_codes.h"

#include "core/text/sorting.h"
#include "platform/collections/coll_arrays.h"

namespace {

struct CodeCommand {
    UINT code;
    UINT command;
};

// Codes without a row have no picture. Several codes may share one command's picture.
constexpr CodeCommand kCodeCommands[] = {
    {8, 33135},   {9, 33180},   {17, 33182},  {22, 35226},  {23, 35227},  {24, 35229},  {27, 35228},
    {28, 33181},  {29, 35224},  {33, 35225},  {38, 33262},  {39, 34460},  {40, 35268},  {41, 35278},
    {42, 35269},  {43, 33265},  {44, 33132},  {45, 33257},  {46, 33135},  {47, 35226},  {48, 35228},
    {50, 33119},  {51, 33277},  {52, 33125},  {53, 33163},  {54, 33248},  {55, 35200},  {56, 35202},
    {57, 35190},  {58, 35192},  {59, 35193},  {81, 35191},  {82, 35267},  {83, 35270},  {84, 33261},
    {85, 33124},  {87, 35273},  {88, 33224},  {89, 33237},  {98, 33258},  {100, 35274}, {101, 35271},
    {102, 35275}, {103, 33259}, {104, 35272}, {105, 35279}, {119, 35277}, {122, 35263},
};

// The genetics pictures (81 stands for them all) and the pedigree pictures (41).
struct CodeFamily {
    CUIntArray members;
    UINT code;
    CodeFamily(std::initializer_list<UINT> codes, UINT familyCode) : code(familyCode)
    {
        for (UINT c : codes)
            members.Add(c);
        SortUIntArray(&members);
    }
    bool Holds(const CUIntArray& distinct) const
    {
        for (INT_PTR i = 0; i < distinct.GetSize(); ++i)
            if (BinarySearchUIntArray(members, distinct[i]) < 0)
                return false;
        return true;
    }
};

const CodeFamily& GeneticsFamily()
{
    static const CodeFamily family({81, 100, 101, 102}, 81);
    return family;
}

const CodeFamily& PedigreeFamily()
{
    static const CodeFamily family({40, 41, 42, 104, 105}, 41);
    return family;
}

} // namespace

UINT CommandIdForCode(UINT code)
{
    for (const CodeCommand& row : kCodeCommands)
        if (row.code == code)
            return row.command;
    return 0;
}

UINT PictureCodeForGroup(const CUIntArray& codes)
{
    if (codes.GetSize() == 0)
        return 0;
    CUIntArray distinct;
    distinct.Copy(codes);
    RemoveDuplicateInts(&distinct);
    if (distinct.GetSize() == 1)
        return distinct[0];
    for (const CodeFamily* family : {&GeneticsFamily(), &PedigreeFamily()})
        if (family->Holds(distinct))
            return family->code;
    return 0;
}
