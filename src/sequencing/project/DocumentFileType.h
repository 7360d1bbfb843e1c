#pragma once

// The kinds of file the program tells apart by their content: what the project imports
// fragments from, and what the application opens itself.

enum DocumentFileType : int {
    docTypeUnknown = 0,
    docTypeGenBank = 1,
    docTypeEmbl = 2,
    docTypeFasta = 3,
    docTypeAbif = 4,
    docTypeRawText = 5,
    docTypeProject = 7,
    docTypeAssemblySetup = 8,
    docTypeCodedText = 11,
    docTypeExchange = 12,
    docTypeOtherTrace = 13,
};

// The sequence formats a fragment or consensus is exported in.
enum SequenceExportFormat : int {
    exportGenBank = 1,
    exportEmbl = 2,
    exportFasta = 3,
    exportNumbered = 6,
};
