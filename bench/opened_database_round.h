// The round that measures what an imported database takes once opened, for the import
// benchmarks' memory goals: the saved database opened in a fresh program
// (bench/child_round.h) and every animal read once, as a pass over the records reads them;
// its resident size then, after the idle release.
#pragma once

#include "bench/child_round.h"
#include "platform/base/heap_release.h"
#include "shell/main_database_doc.h"
#include "shell/record_types.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

#include <memory>
#include <string>

namespace benchsupport {

// Fills figures.residentMb, or figures.error when the database does not open or does not
// hold `animals` animals.
inline void OpenAndReadEveryAnimal(const std::string& path, long animals, ChildFigures& figures)
{
    auto doc = std::make_unique<CMainDatabaseDoc>();
    if (!doc->OnOpenDocument(path.c_str())) {
        figures.error = "the imported database did not open";
        return;
    }
    CRecordRegister& reg = doc->GetMainRegister(kRegAnimal);
    long read = 0;
    for (LONG n = reg.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount; n = reg.m_allocated.FindNext(n + 1)) {
        read += reg.GetRecord(n) != nullptr;
        if (read % 100 == 0)
            reg.TrimLoadedRecords(FALSE);
    }
    reg.TrimLoadedRecords(FALSE);
    VlReturnFreeHeapToSystem();
    figures.residentMb = ResidentMegabytes();
    if (read != animals)
        figures.error = "the opened database holds " + std::to_string(read) + " animals";
}

} // namespace benchsupport
