// A document whose open fails may let go of the file it had and of its contents, and stand as
// a fresh untitled document with nothing to save (the database does: whatever kept the new
// file from opening, what was open before is gone). The single-document template then leaves
// it so: it neither gives it back the changed mark of what was there before nor starts it over.
#pragma once

class CDocument;

// Empties the document's path, gives it the template's default title, clears its changed
// mark and notes that it let go of its file during the open under way.
void VlLetGoOfDocumentFile(CDocument& doc);
