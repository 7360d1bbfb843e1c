#pragma once

// The feature-type table: the suite's feature types (176 constant rows) with their names,
// category, drawing style and the flat-file keys that stand for them; the category tree the rows
// refer to; the key lists built from the table; and the classifier that turns a feature read
// from a flat file into a feature type.

#include <string>
#include <string_view>

// One row of the feature-type table.
struct FeatureTypeEntry {
    int type_id;
    int molecule_class;  // 1 nucleotide feature, 2 protein feature
    int category;        // id of a category row, -1 for none
    // The short name, optionally followed by "|" and an abbreviation.
    const char* short_name;
    const char* display_name;
    // Key patterns: alternatives separated by "$", each a key optionally followed by "|" and a
    // condition. Null where the row has none.
    const char* swissprot_pattern;
    const char* genbank_pattern;
    int style_code;
    const char* style_name;
};

// One row of the category tree; parent 0 marks a root.
struct FeatureCategoryEntry {
    int id;
    int parent;
    const char* name;
};

// Classifier modes.
inline constexpr int featureModeSwissProt = 1;
inline constexpr int featureModeGenBank = 2;

// Organism classes of a lineage.
inline constexpr int organismEukaryote = 1;
inline constexpr int organismProkaryote = 2;

// --- Table lookups; a lookup by type id takes the first row with that id. ---
const FeatureTypeEntry* FindFeatureKeyEntry(int type);
int GetFeatureTypeCount();
// Null outside 0 to GetFeatureTypeCount() - 1.
const FeatureTypeEntry* GetFeatureTypeEntryAt(int index);
// The display name and true; "Unknown" and false for an unknown type or an empty display name.
bool GetFeatureTypeName(int type, std::string& name);
// The short name before any "|"; false for an unknown type or one without a short name.
bool GetFeatureShortName(int type, std::string& name);
// The text after the "|" of the short name, or empty; false as GetFeatureShortName.
bool GetFeatureAbbreviation(int type, std::string& abbreviation);
// The row's category; -1 for an unknown type.
int GetFeatureCategory(int type);
// The style code; -1 for an unknown type or one of category -1.
int GetFeatureStyleCode(int type);
// The style name and true; false on the conditions of GetFeatureStyleCode.
bool GetFeatureStyleName(int type, std::string& name);
bool GetFeatureStyleNameAt(int index, std::string& name);

int GetFeatureCategoryCount();
const FeatureCategoryEntry* FindFeatureCategory(int id);
const FeatureCategoryEntry* GetFeatureCategoryAt(int index);
// True when b is 0, when a equals b, or when b is reached by following parents from a.
bool IsCategoryWithin(int a, int b);
// False for a type of category -1 (or unknown), else IsCategoryWithin(its category, category).
bool IsFeatureTypeInCategory(int type, int category);
// False only for an automatic name of the type: its short name (the name cut before its last
// "(") followed by "_" and digits.
bool IsCustomFeatureName(int type, std::string_view name);

// --- Key lists, built from the table once, on first use or at start-up. ---
void InitFeatureKeyMaps();
// True when the key is a SWISS-PROT key (mode 1) or a GenBank/EMBL key (mode 2); exact case.
bool IsKnownFeatureKey(std::string_view key, int mode);
bool IsKnownQualifierName(std::string_view name);

// --- Classification ---
// The type of a feature read from a flat file, or -1. `text` is the key followed by "|" and the
// description (mode 1) or by "|" name "|" value for each qualifier (GenBank/EMBL).
int ClassifyFlatFileFeature(int moleculeClass, int mode, std::string_view text, int organismClass);
// True when a "?"-alternative of `value` equals a piece of `text` cut at double quote, blank,
// hyphen and full stop (less those the alternative holds), ignoring case.
bool MatchQualifierValue(std::string_view text, std::string_view value);
