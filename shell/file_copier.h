// Copies a list of files, each to its own destination, as one job: every pair is checked
// before the first byte is copied, the user is asked before an existing destination is
// replaced, a progress window shows the copying (32 KB at a time) and each copy gets its
// source's time stamp. The first failure is reported in words that name the file.
//
// Each file is written into a new file beside its destination and takes the destination's
// name only once it is complete, so a destination being replaced stays whole until its
// new copy is, and an earlier version kept as a second name of the old file (see
// RotateEarlierVersions) is never written through. That file is made as the saves make
// theirs (new, never through a link, 0600, a random name); one that a copy stopped dead
// left behind is removed by the next copy to that destination. A copy is never readable
// by more people than its source.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/object.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"

class CWnd;

class CFileCopier : public CObject {
    DECLARE_DYNAMIC(CFileCopier)
public:
    static constexpr UINT kChunkBytes = 0x8000;

    CFileCopier();
    ~CFileCopier() override;

    // Appends a pair; nothing is checked here.
    void AddFile(const char* source, const char* destination);
    // Copies every pair; TRUE only when every file was copied completely. A null parent
    // copies without a progress window. An empty list answers FALSE without a message.
    BOOL CopyFileWithPrompts(CWnd* parent, const char* title, UINT iconId);

    CStringArray m_sources;
    CStringArray m_destinations;
    BOOL m_bWarnBeforeOverwrite = TRUE;
    BOOL m_bDeleteCopiesOnFailure = FALSE;
};
