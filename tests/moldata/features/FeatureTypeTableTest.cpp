/*
 * Checks the table of feature types and the tree of categories through their lookup functions. The
 * first test walks all the rows and compares each lookup with the row itself, then turns the row's
 * SWISS-PROT pattern into a feature text and expects the classifier to lead back to the same type.
 * The later tests pin single rows, category relations, classification results, value matching and
 * automatic names with fixed examples. Only the first test calls InitFeatureKeyMaps itself; the
 * others go straight to the lookups.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "moldata/features/FeatureTypeTable.h"

namespace {

TEST(FeatureTypeTableTest, EveryRowIsFoundByEachLookup) {
    InitFeatureKeyMaps();
    // The count is fixed on purpose: rows 0 to 85 are nucleotide types and 86 to 175 protein
    // types, so adding a row means changing the numbers here and below.
    ASSERT_EQ(GetFeatureTypeCount(), 176);
    std::set<int> ids;
    for (int i = 0; i < GetFeatureTypeCount(); ++i) {
        const FeatureTypeEntry* row = GetFeatureTypeEntryAt(i);
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(row->type_id);
        EXPECT_TRUE(ids.insert(row->type_id).second) << "type ids are unique";
        EXPECT_EQ(row->molecule_class, i < 86 ? 1 : 2) << "nucleotide rows first";
        // Compares pointers, so the lookup by id must return the table's own row and not an equal
        // copy.
        EXPECT_EQ(FindFeatureKeyEntry(row->type_id), row);
        EXPECT_EQ(GetFeatureCategory(row->type_id), row->category);

        std::string text;
        EXPECT_TRUE(GetFeatureTypeName(row->type_id, text));
        EXPECT_EQ(text, row->display_name);
        ASSERT_TRUE(GetFeatureShortName(row->type_id, text));
        // short_name holds two texts separated by a bar: the short name and an abbreviation. Type
        // 70 yields "Unique RSite" and "Uniq RSite" this way. Without a bar the whole text is the
        // short name and the abbreviation is empty, though its lookup still succeeds.
        const std::string shortName = row->short_name;
        EXPECT_EQ(text, shortName.substr(0, shortName.find('|')));
        ASSERT_TRUE(GetFeatureAbbreviation(row->type_id, text));
        EXPECT_EQ(text, shortName.find('|') == std::string::npos
                            ? ""
                            : shortName.substr(shortName.find('|') + 1));

        // A category of -1 marks a type without category. Such a row has no style to the outside
        // either: the code is reported as -1 and the name lookups fail, whatever the row itself
        // contains.
        const bool styled = row->category != -1;
        EXPECT_EQ(GetFeatureStyleCode(row->type_id), styled ? row->style_code : -1);
        EXPECT_EQ(GetFeatureStyleName(row->type_id, text), styled);
        EXPECT_EQ(GetFeatureStyleNameAt(i, text), styled);
        if (styled) {
            EXPECT_EQ(text, row->style_name);
            EXPECT_NE(FindFeatureCategory(row->category), nullptr);
            EXPECT_TRUE(IsFeatureTypeInCategory(row->type_id, row->category));
            EXPECT_TRUE(IsFeatureTypeInCategory(row->type_id, 0));
            // Category 0 takes in each type that has a category, 19 those of the nucleotide rows
            // and 20 those of the protein rows.
            EXPECT_TRUE(IsFeatureTypeInCategory(row->type_id, row->molecule_class == 1 ? 19 : 20));
        } else {
            EXPECT_FALSE(IsFeatureTypeInCategory(row->type_id, 0));
        }

        // The key a writer uses is known to the readers, and a feature carrying only that key
        // (or, for the patterns with a condition, the key with its first condition) comes back
        // as a type of the same class.
        if (row->genbank_pattern != nullptr) {
            const std::string pattern = row->genbank_pattern;
            // The key ends at the first dollar sign or bar; without either, find_first_of returns
            // npos and the whole pattern is the key.
            const std::string key = pattern.substr(0, pattern.find_first_of("$|"));
            EXPECT_TRUE(IsKnownFeatureKey(key, featureModeGenBank)) << key;
        }
        if (row->swissprot_pattern != nullptr) {
            const std::string pattern = row->swissprot_pattern;
            const std::string key = pattern.substr(0, pattern.find_first_of("$|"));
            EXPECT_TRUE(IsKnownFeatureKey(key, featureModeSwissProt)) << key;
            // Keeps the part before the first dollar sign and, of its condition, only the first of
            // the values separated by question marks. A pattern "K|A?B$L" is first cut to "K|A?B"
            // and then gives the feature "K|A".
            const std::string first = pattern.substr(0, pattern.find('$'));
            const std::size_t bar = first.find('|');
            const std::string feature =
                bar == std::string::npos
                    ? first
                    : first.substr(0, bar) + "|" + first.substr(bar + 1, first.find('?') - bar - 1);
            // The exact type id has to come back, so no other protein row may win for the first
            // condition of this one.
            EXPECT_EQ(ClassifyFlatFileFeature(2, featureModeSwissProt, feature, 0), row->type_id)
                << feature;
        }
    }
    // One step outside the table on either side gives a null pointer.
    EXPECT_EQ(GetFeatureTypeEntryAt(-1), nullptr);
    EXPECT_EQ(GetFeatureTypeEntryAt(176), nullptr);
}

// A failed name lookup still writes to its output: the "x" must be replaced by "Unknown". The
// numeric lookups report an unknown type with -1.
TEST(FeatureTypeTableTest, UnknownTypesAndTheTelltaleRows) {
    std::string text = "x";
    EXPECT_FALSE(GetFeatureTypeName(5000, text));
    EXPECT_EQ(text, "Unknown");
    EXPECT_FALSE(GetFeatureShortName(5000, text));
    EXPECT_FALSE(GetFeatureAbbreviation(5000, text));
    EXPECT_EQ(GetFeatureCategory(5000), -1);
    EXPECT_EQ(GetFeatureStyleCode(5000), -1);
    EXPECT_EQ(FindFeatureKeyEntry(-1), nullptr);

    ASSERT_TRUE(GetFeatureShortName(70, text));
    EXPECT_EQ(text, "Unique RSite");
    ASSERT_TRUE(GetFeatureAbbreviation(70, text));
    EXPECT_EQ(text, "Uniq RSite");
    ASSERT_TRUE(GetFeatureTypeName(210, text));
    EXPECT_EQ(text, "Transmembrane Region");
    ASSERT_TRUE(GetFeatureTypeName(21, text));
    EXPECT_EQ(text, "Misc. Feature");
    EXPECT_EQ(GetFeatureStyleCode(4), 101);
    // The std::string makes this a comparison of the characters; two const char pointers would be
    // compared by address.
    EXPECT_EQ(FindFeatureKeyEntry(1022)->swissprot_pattern, std::string("DOMAIN|COILED COIL"));
    // A null pattern means that the row has no key in that format. Type 263 is still the result
    // for a plain "Bond" in the classification test below.
    EXPECT_EQ(FindFeatureKeyEntry(263)->swissprot_pattern, nullptr);
    EXPECT_EQ(FindFeatureKeyEntry(67)->genbank_pattern, nullptr);
}

// A category lies within itself and within each of its ancestors, so the loop expects each row to
// reach both its own id and 0. Ids are not row numbers: there are 20 rows, yet id 21 exists.
TEST(FeatureTypeTableTest, CategoryTree) {
    ASSERT_EQ(GetFeatureCategoryCount(), 20);
    for (int i = 0; i < GetFeatureCategoryCount(); ++i) {
        const FeatureCategoryEntry* row = GetFeatureCategoryAt(i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(FindFeatureCategory(row->id), row);
        // Every chain ends in a root.
        EXPECT_TRUE(IsCategoryWithin(row->id, row->id));
        EXPECT_TRUE(IsCategoryWithin(row->id, 0));
    }
    EXPECT_EQ(GetFeatureCategoryAt(20), nullptr);
    EXPECT_TRUE(IsCategoryWithin(13, 9));  // lipid modifications are post-translational
    EXPECT_TRUE(IsCategoryWithin(13, 2));
    EXPECT_TRUE(IsCategoryWithin(13, 20));
    // Being under the same root is not enough: 13 and 4 must not be taken for relatives, and 21
    // belongs to 19 but not to 20.
    EXPECT_FALSE(IsCategoryWithin(13, 4));
    EXPECT_FALSE(IsCategoryWithin(21, 20));
    EXPECT_TRUE(IsCategoryWithin(21, 19));
    EXPECT_FALSE(IsCategoryWithin(99, 1));         // unknown category
    EXPECT_FALSE(IsFeatureTypeInCategory(60, 0));  // a gene has no category
    EXPECT_TRUE(IsFeatureTypeInCategory(227, 14));
    EXPECT_FALSE(IsFeatureTypeInCategory(227, 1));
}

// The rows with mode 2 give a key followed by pairs of qualifier name and value, those with mode 1
// a key followed by its description. A result of -1 means that no type fits. A known key with a
// missing or unmatched value falls back to a general type, such as 265 for "Site" or 1000 for
// "DOMAIN|SOMETHING ELSE". The organism class decides only where the text does not: "promoter" is
// 30 for class 0 but 29 for class 1, while the qualifier "eukaryotic" gives 29 even for class 0.
TEST(FeatureTypeTableTest, ClassifiesFlatFileFeatures) {
    const struct {
        int moleculeClass, mode;
        const char* text;
        int organismClass;
        int type;
    } cases[] = {
        {1, 2, "promoter", 0, 30},
        {1, 2, "promoter", 1, 29},
        {1, 2, "promoter", 2, 30},
        {1, 2, "promoter|promoter_type|eukaryotic", 0, 29},
        {1, 2, "CDS", 0, 4},
        {1, 2, "CDS_pept", 0, 4},
        {1, 2, "misc_feature|note|anything", 0, 21},
        {1, 2, "operon", 0, -1},
        {1, 2, "regulatory|regulatory_class|promoter", 0, -1},
        {1, 2, "Site|site_type|acetylation", 0, -1},  // a protein key on a nucleotide
        {1, 2, "", 0, -1},
        {1, 2, "|||", 0, -1},
        {2, 2, "Site|site_type|acetylation", 0, 227},
        {2, 2, "Site|note|N-acetylation.", 0, 227},
        {2, 2, "Site|site_type|methylation", 0, 234},
        {2, 2, "Site|note|methylation", 0, 234},
        {2, 2, "Site|site_type|phosphorylation", 0, 235},
        {2, 2, "Site|site_type|active", 0, 220},
        {2, 2, "Site", 0, 265},
        {2, 2, "Region|region_name|Mature chain", 0, 203},
        {2, 2, "mat_peptide|product|whatever", 0, 203},
        {2, 2, "Region|region_name|Domain|note|COILED COIL", 0, 1022},
        {2, 2, "Region|region_name|Domain", 0, 1000},
        {2, 2, "Region|region_name|transmembrane", 0, 210},
        {2, 2, "Region|note|transmembrane", 0, 210},
        {2, 2, "Region", 0, 266},
        {2, 2, "Bond|bond_type|disulfide", 0, 254},
        {2, 2, "Bond", 0, 263},
        {2, 2, "SecStr|sec_str_type|helix", 0, -1},
        {2, 2, "Het|heterogen|(FE, 1)", 0, -1},
        {2, 1, "MOD_RES|PHOSPHORYLATION (BY PKC).", 0, 235},
        {2, 1, "MOD_RES|Phosphoserine", 0, 239},
        {2, 1, "MOD_RES", 0, 239},
        {2, 1, "DOMAIN|EGF-LIKE 2.", 0, 1017},
        {2, 1, "DOMAIN|CYTOPLASMIC (POTENTIAL).", 0, 1004},
        {2, 1, "DOMAIN|SOMETHING ELSE", 0, 1000},
        {2, 1, "ZN_FING|C2H2-TYPE", 0, 1028},
        {2, 1, "DOMAIN|ZINC-FINGER", 0, 1028},
        {2, 1, "DNA_BIND|HOMEOBOX.", 0, 1032},
        {2, 1, "LIPID|GPI-ANCHOR AMIDATED SERINE.", 0, 252},
        {2, 1, "CARBOHYD|N-LINKED (GLCNAC...).", 0, 238},
        {2, 1, "TOPO_DOM|Cytoplasmic", 0, -1},
        {1, 1, "CHAIN", 0, -1},  // SWISS-PROT keys name protein rows only
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClassifyFlatFileFeature(c.moleculeClass, c.mode, c.text, c.organismClass), c.type)
            << c.text;
    }
}

// The wanted text must appear as whole words, in any case, with quotes, full stops or other words
// around it. This is why "deacetylation" does not match "acetylation". Question marks separate
// alternatives, one of which is enough.
TEST(FeatureTypeTableTest, MatchesQualifierValues) {
    EXPECT_TRUE(MatchQualifierValue("N-acetylation.", "acetylation"));
    EXPECT_TRUE(MatchQualifierValue("\"ACETYLATION\"", "acetylation"));
    EXPECT_FALSE(MatchQualifierValue("deacetylation", "acetylation"));
    EXPECT_TRUE(
        MatchQualifierValue("a gamma-carboxyglutamic-acid residue", "gamma-carboxyglutamic-acid"));
    // A hyphen in the wanted text is not matched by a blank.
    EXPECT_FALSE(MatchQualifierValue("gamma carboxyglutamic acid", "gamma-carboxyglutamic-acid"));
    EXPECT_TRUE(MatchQualifierValue("homeodomain", "HOMEOBOX?HOMEODOMAIN"));
    EXPECT_TRUE(MatchQualifierValue("COILED COIL.", "COILED COIL"));
    EXPECT_FALSE(MatchQualifierValue("", "x"));
    // Only empty alternatives remain here, and an empty one must not match everything.
    EXPECT_FALSE(MatchQualifierValue("x", "??"));
}

// Known keys depend on the mode and on upper and lower case, and a mode of 0 knows none. A name
// counts as automatic when it is the type's short name, optionally followed by a text in brackets,
// then an underscore and digits up to the end.
TEST(FeatureTypeTableTest, KeyListsAndAutomaticNames) {
    EXPECT_TRUE(IsKnownFeatureKey("misc_feature", featureModeGenBank));
    EXPECT_TRUE(IsKnownFeatureKey("CDS_pept", featureModeGenBank));
    EXPECT_TRUE(IsKnownFeatureKey("Site", featureModeGenBank));
    EXPECT_FALSE(IsKnownFeatureKey("MISC_FEATURE", featureModeGenBank));
    EXPECT_FALSE(IsKnownFeatureKey("operon", featureModeGenBank));
    EXPECT_FALSE(IsKnownFeatureKey("misc_feature", featureModeSwissProt));
    EXPECT_TRUE(IsKnownFeatureKey("ZN_FING", featureModeSwissProt));
    EXPECT_TRUE(IsKnownFeatureKey("DOMAIN", featureModeSwissProt));
    EXPECT_FALSE(IsKnownFeatureKey("DOMAIN", 0));
    EXPECT_TRUE(IsKnownQualifierName("site_type"));
    EXPECT_TRUE(IsKnownQualifierName("promoter_type"));
    EXPECT_TRUE(IsKnownQualifierName("note"));
    EXPECT_FALSE(IsKnownQualifierName("gene"));
    EXPECT_FALSE(IsKnownQualifierName(""));

    EXPECT_FALSE(IsCustomFeatureName(4, "CDS_12"));
    EXPECT_FALSE(IsCustomFeatureName(4, "CDS(lacZ)_2"));
    // One letter after the digits, or no digits at all as in "CDS_", is enough to make the name a
    // custom one.
    EXPECT_TRUE(IsCustomFeatureName(4, "CDS_12a"));
    EXPECT_TRUE(IsCustomFeatureName(4, "myCDS"));
    EXPECT_TRUE(IsCustomFeatureName(4, "CDS_"));
    // The name has the automatic form but belongs to another type, so for type 4 it is custom.
    EXPECT_TRUE(IsCustomFeatureName(4, "Exon_1"));
    EXPECT_FALSE(IsCustomFeatureName(70, "Unique RSite_3"));
    // An unknown type has no short name to compare with, so the name is taken as custom.
    EXPECT_TRUE(IsCustomFeatureName(5000, "CDS_1"));
}

}  // namespace
