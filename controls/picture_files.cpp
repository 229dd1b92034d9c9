/*
 * Builds the listing with three nested loops, file kinds outside, then extensions, then search
 * hits, so the order of the result is the order of the nesting; nothing sorts or merges the names
 * afterwards.
 */
#include "controls/picture_files.h"

#include "core/files/file_types.h"
#include "core/files/paths.h"
#include "core/text/string_helpers.h"

void ListPictureFiles(const char* folder, CStringArray& files)
{
    files.RemoveAll();
    if (!folder || !*folder)
        return;
    CUIntArray kinds;
    GetFileTypeGroup(FILETYPE_PICTURE_GROUP, kinds);
    for (INT_PTR k = 0; k < kinds.GetSize(); ++k) {
        CStringArray extensions;
        SplitStringAtChar(FileTypeExtensions(static_cast<int>(kinds[k]), FALSE), extensions, ',');
        for (INT_PTR e = 0; e < extensions.GetSize(); ++e) {
            // An empty piece from the split would make the pattern "*.", so it is passed over.
            if (extensions[e].IsEmpty())
                continue;
            CFileFindList found;
            if (!FindFilesInFolder(found, JoinPath(folder, "*." + extensions[e])))
                continue;
            for (int i = 0; i < found.GetCount(); ++i)
                if (!(found[i].dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    files.Add(found[i].cFileName);
        }
    }
}
