// The program as main() starts it, every record type installed, that writes the
// monotonic clock's reading at the main frame's first idle moment to its standard
// output and then closes its main frame. The start-up benchmark runs it as a new process
// and measures from just before the exec to that reading.
//
// Questions are answered as a user setting up would: the breed and title databases are
// set up from the first of their standard sets, a new database is made empty, every
// other question is answered No and every other window closed with OK.
//
// With VELLORY_PROBE_SEED="<animals>:<file>" the first idle moment first fills the open
// database with that many animals (the benchmark pedigree's generator, through the change
// cycle in batches as an import adds them) and saves it under that name, so that the
// next start in the same folders is a returning user's with that database.
#include "animals/animal_record.h"
#include "app/program_services.h"
#include "bench/bench_support.h"
#include "controls/item_select_dlg.h"
#include "controls/option_select_dlg.h"
#include "platform/dialogs/dialog.h"
#include "platform/windows/app.h"
#include "platform/windows/messages.h"
#include "shell/main_app.h"
#include "shell/main_database_doc.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_box_dlg.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include <sys/resource.h>

namespace {

// Fills the database with the animals and saves it under the name; FALSE with a
// reason on standard error when it could not.
BOOL Seed(CMainDatabaseDoc* doc, const std::string& spec)
{
    const std::size_t colon = spec.find(':');
    unsigned long animals = 0;
    const bool read = colon != std::string::npos &&
                      std::from_chars(spec.data(), spec.data() + colon, animals).ptr == spec.data() + colon;
    if (!doc || !read || animals > 1000000) {
        std::fprintf(stderr, "seed: nothing to fill or no database\n");
        return FALSE;
    }
    const std::string file = spec.substr(colon + 1);
    CRecordRegister* reg = doc->GetRegister(kAnimalRegisterPosition);
    if (!reg || !reg->m_pPrototype)
        return FALSE;
    // One change, as an import adds its records: the new animals are packed as they go in,
    // and the commit makes the lists again once, with the main frame's list in place.
    const std::vector<benchsupport::PedigreeRow> rows =
        animals ? benchsupport::GeneratePedigree(DWORD(animals), 30, 7) : std::vector<benchsupport::PedigreeRow>();
    doc->BeginChanges(1001);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const benchsupport::PedigreeRow& r = rows[i];
        CRecord* a = reg->AddRecord(nullptr, nullptr, 0, nullptr);
        if (!a || a->m_nRecordNumber != LONG(r.id - 1)) {
            doc->CommitChanges(FALSE, nullptr);
            std::fprintf(stderr, "seed: animal %u was not added as expected\n", r.id);
            return FALSE;
        }
        char name[16];
        std::snprintf(name, sizeof name, "A%07u", r.id);
        a->SetTextField(kAnimalFieldName, name);
        a->SetFlagField(kAnimalFieldSex, r.sex == 'M' ? kSexMale : kSexFemale);
        if (r.sire)
            a->SetLink(kAnimalFieldFather, r.sire - 1);
        if (r.dam)
            a->SetLink(kAnimalFieldMother, r.dam - 1);
        reg->ApplyRecordChange(a);
        if (i % 4096 == 4095)
            doc->PackAddedRecords();
    }
    doc->CommitChanges(TRUE, nullptr);
    reg->TrimLoadedRecords(FALSE);
    // Saved as File Save As saves it, which puts it first on the recent list.
    if (!doc->DoSave(file.c_str(), TRUE)) {
        std::fprintf(stderr, "seed: the database was not saved\n");
        return FALSE;
    }
    return TRUE;
}

class CProbeApp : public CMainApp {
public:
    BOOL OnIdle(LONG lCount) override
    {
        if (!m_bIdleSeen) {
            m_bIdleSeen = TRUE;
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const bool frame = m_pMainWnd && m_pMainWnd->GetSafeHwnd() && m_pMainWnd->IsWindowVisible();
            BOOL seeded = TRUE;
            if (const char* seed = std::getenv("VELLORY_PROBE_SEED"))
                seeded = Seed(GetMainDatabaseDoc(), seed);
            if (seeded) {
                // The animals of the database that is open, to be told which one it is.
                CMainDatabaseDoc* doc = GetMainDatabaseDoc();
                CRecordRegister* animals = doc ? doc->GetRegister(kAnimalRegisterPosition) : nullptr;
                // And the processor time the start took, user and system, in microseconds.
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                const long long cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
                                      usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
                std::printf("idle %lld %d %ld %lld\n",
                            static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, frame ? 1 : 0,
                            long(animals ? animals->m_allocated.GetCount() : -1), cpu);
                std::fflush(stdout);
            }
            // Closed as a user closes it, so that the program ends the usual way and keeps
            // its settings.
            if (frame)
                m_pMainWnd->PostMessage(WM_CLOSE);
            else
                PostQuitMessage(0);
        }
        return CMainApp::OnIdle(lCount);
    }
    BOOL m_bIdleSeen = FALSE;
};

CProbeApp theApp;

} // namespace

int main(int argc, char** argv)
{
    // The same hooks and record types as the program's own main().
    InstallProgramServices();
    // The time a person takes to read a question is not start-up: each is answered at once.
    VlSetModalDialogHook([](CDialog* dialog) {
        if (auto* options = dynamic_cast<CItemSelectDlg*>(dialog)) {
            // The first option of a standard set of breeds or titles.
            options->m_aSelectedIndexes.RemoveAll();
            options->m_aSelectedIndexes.Add(0);
            dialog->EndDialog(IDOK);
        } else if (dynamic_cast<COptionSelectDlg*>(dialog)) {
            dialog->EndDialog(IDCANCEL); // a new database without sample data
        } else if (dynamic_cast<CMyMessageBoxDlg*>(dialog)) {
            dialog->EndDialog(IDNO);
        } else {
            dialog->EndDialog(IDOK);
        }
    });
    return VlRunApplication(argc, argv);
}
