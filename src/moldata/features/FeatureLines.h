#pragma once

// The lines a flat-file writer emits for one feature: the GenBank/EMBL feature entry (key and
// location, the kept qualifier lines, "/orvlfkey=", "/label=" and "/note=") and the SWISS-PROT FT
// lines. Lines end in CR LF. Texts are written on one line each: a CR or LF in a label, note,
// qualifier or location becomes a blank. A note is quoted, a double quote inside it written twice;
// a label is bare, its double quotes as they are, and quoted only when it opens with one
// (moldata/features/QualifierQuotes.h).

#include <string>

class CKyFeature;
class CKyMol;
class CKyStream;

// The GenBank (prefix "  ") or EMBL (prefix "FT") entry of one feature; nothing for a type that
// the feature-type table does not know.
void WriteFeatureLines(CKyStream& stream, const std::string& prefix, const CKyFeature& feature,
                       const CKyMol& molecule);
// The location text written for the feature: the text as read while it still describes the
// feature, else one made from the feature.
std::string FeatureLocationText(const CKyFeature& feature, const CKyMol& molecule);
// The SWISS-PROT FT lines of one feature: a feature read in the current layout (its location
// text is a site location, "25..365") in that layout, with its qualifier lines; any other in the
// older one, its positions as two words and its note after them, with a continuation line when
// it has a note.
void WriteProteinFeatureLine(CKyStream& stream, const CKyFeature& feature);
