// The one source of the targets that only compile the shared precompiled headers, which
// the libraries and test programs then reuse.
