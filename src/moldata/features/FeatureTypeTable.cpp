/*
 * Maps GenBank and SWISS-PROT feature keys with their qualifiers to numeric feature types, and
 * those types to names, styles and categories, from two constant tables. In a pattern "$"
 * separates alternatives and the first "|" ends the key; the rest is a condition, in which "^"
 * separates GenBank sets, one of which has to hold, and "?" separates accepted values.
 * ClassifyFlatFileFeature takes the first row that matches, so narrow patterns must stand above
 * the bare key. The lists of known keys and qualifier names are cut from the same patterns on
 * first use.
 */
#include "moldata/features/FeatureTypeTable.h"

#include "platform/TextCase.h"

#include <algorithm>
#include <array>
#include <vector>

#include "moldata/stream/SeqTextTokens.h"

using seq_text::Tokens;

namespace {

// Type id, molecule class, category, short name, display name, SWISS-PROT pattern, GenBank
// pattern, style code, style name. The order decides the classifier's first match.
constexpr FeatureTypeEntry featureTypes[] = {
    {49, 1, 1, "3'Clip", "3' Clip", nullptr, "3'clip", 2, "Shape 1"},
    {50, 1, 1, "3'UTR", "3' UTR", nullptr, "3'UTR", 2, "Shape 1"},
    {51, 1, 1, "5'Clip", "5' Clip", nullptr, "5'clip", 2, "Shape 1"},
    {52, 1, 1, "5'UTR", "5' UTR", nullptr, "5'UTR", 2, "Shape 1"},
    {81, 1, 1, "Allele", "Allele", nullptr, "allele", 6, "Short Signal"},
    {0, 1, 1, "Attenuator", "Attenuator", nullptr, "attenuator", 2, "Shape 1"},
    {1, 1, 1, "bHLH", "bHLH Domain", nullptr, "bHLH_domain", 2, "Shape 1"},
    {2, 1, 1, "C_Region", "C Region", nullptr, "C_region", 2, "Shape 1"},
    {3, 1, 1, "CAAT", "CAAT Signal", nullptr, "CAAT_signal", 6, "Short Signal"},
    {4, 1, 1, "CDS", "CDS", nullptr, "CDS$CDS_pept", 101, "Shape 3"},
    {82, 1, 1, "Cellular", "Cellular", nullptr, "cellular", 2, "Shape 1"},
    {5, 1, 1, "Centromer", "Centromere", nullptr, "centromer", 2, "Shape 1"},
    {83, 1, 1, "Conflict", "Conflict", nullptr, "conflict", 6, "Short Signal"},
    {6, 1, 1, "D_Loop", "D-Loop", nullptr, "D-loop", 2, "Shape 1"},
    {7, 1, 1, "D_Segment", "D Segment", nullptr, "D_segment", 2, "Shape 1"},
    {8, 1, 1, "DNaseI_Site", "DNaseI Site", nullptr, "DNaseI_site", 6, "Short Signal"},
    {9, 1, 1, "Enhancer", "Enhancer", nullptr, "enhancer", 2, "Shape 1"},
    {61, 1, 1, "Exon", "Exon", nullptr, "exon", 101, "Shape 3"},
    {10, 1, 1, "GC_Signal", "GC Signal", nullptr, "GC_signal", 6, "Short Signal"},
    {11, 1, 1, "Glyc_Site", "Glycosylation Site", nullptr, "glycosil_site", 6, "Short Signal"},
    {12, 1, 1, "Homeodomain", "Homeodomain", nullptr, "homeodomain", 2, "Shape 1"},
    {13, 1, 1, "iDNA", "iDNA", nullptr, "iDNA", 2, "Shape 1"},
    {14, 1, 1, "Insertion", "Insertion Sequence", nullptr, "insertion_seq", 1, "Line 1"},
    {15, 1, 1, "Intron", "Intron", nullptr, "intron", 2, "Shape 1"},
    {16, 1, 1, "J_Segment", "J Segment", nullptr, "J_segment", 2, "Shape 1"},
    {17, 1, 1, "LZ_Domain", "Leucine Zipper Domain", nullptr, "LZ_domain", 2, "Shape 1"},
    {18, 1, 1, "Loci", "Loci", nullptr, "loci", 2, "Shape 1"},
    {19, 1, 1, "LTR", "Long Terminal Repeat", nullptr, "LTR", 1, "Line 1"},
    {84, 1, 1, "Mat_Peptide", "Mature Peptide", nullptr, "mat_peptide", 101, "Shape 3"},
    {20, 1, 1, "Bind_Site", "Binding Site", nullptr, "misc_binding", 2, "Shape 1"},
    {85, 1, 1, "Misc_Diff", "Misc. Difference", nullptr, "misc_difference", 6, "Short Signal"},
    {21, 1, 1, "Misc_Feature", "Misc. Feature", nullptr, "misc_feature", 2, "Shape 1"},
    {22, 1, 1, "Marker", "Marker", nullptr, "misc_marker", 2, "Shape 1"},
    {86, 1, 1, "Misc_Recomb", "Misc. Recombination", nullptr, "misc_recomb", 2, "Shape 1"},
    {87, 1, 1, "Misc_Signal", "Misc. Signal", nullptr, "misc_signal", 2, "Shape 1"},
    {88, 1, 1, "Misc_Structure", "Misc. Structure", nullptr, "misc_structure", 2, "Shape 1"},
    {23, 1, 1, "Modified_Base", "Modified Base", nullptr, "modified_base", 6, "Short Signal"},
    {62, 1, 1, "Mutation", "Mutation", nullptr, "mutation", 6, "Short Signal"},
    {24, 1, 1, "N_Region", "N Region", nullptr, "N_region", 2, "Shape 1"},
    {89, 1, 1, "Oldseq", "Old Sequence", nullptr, "old_sequence", 6, "Short Signal"},
    {25, 1, 1, "PolyA_Signal", "PolyA Signal", nullptr, "polyA_signal", 6, "Short Signal"},
    {26, 1, 1, "PolyA_Site", "PolyA Site", nullptr, "polyA_site", 6, "Short Signal"},
    {27, 1, 1, "Primer", "Primer", nullptr, "primer", 7, "Motif"},
    {28, 1, 1, "Primer_Bind", "Primer Binding Site", nullptr, "primer_bind", 7, "Motif"},
    {91, 1, 1, "Prim_Trans", "Primary Transcript", nullptr, "prim_transcript", 4, "Shape 2"},
    {29, 1, 1, "Promoter_E", "Promoter Eukaryotic", nullptr, "promoter|promoter_type|eukaryotic",
     109, "Shape 1"},
    {30, 1, 1, "Promoter_P", "Promoter Prokaryotic", nullptr, "promoter", 109, "Shape 2"},
    {47, 1, 1, "-10_Signal", "-10 Signal", nullptr, "-10_signal", 6, "Short Signal"},
    {48, 1, 1, "-35_Signal", "-35 Signal", nullptr, "-35_signal", 6, "Short Signal"},
    {31, 1, 1, "Protein_Bind", "Protein Binding Site", nullptr, "protein_bind", 2, "Shape 1"},
    {92, 1, 1, "Provirus", "Provirus", nullptr, "provirus", 1, "Line 1"},
    {32, 1, 1, "RBS", "Ribosome Binding Site", nullptr, "RBS", 6, "Short Signal"},
    {33, 1, 1, "Rep_Origin", "Replication Origin", nullptr, "rep_origin", 7, "Motif"},
    {34, 1, 1, "Repeat_Region", "Repeat Region", nullptr, "repeat_region", 1, "Line 1"},
    {35, 1, 1, "Repeat_Unit", "Repeat Unit", nullptr, "repeat_unit", 1, "Line 1"},
    {53, 1, 1, "RNA", "Misc. RNA", nullptr, "misc_RNA", 4, "Shape 2"},
    {54, 1, 1, "mRNA", "mRNA", nullptr, "mRNA", 4, "Shape 2"},
    {55, 1, 1, "Precursor_RNA", "Precursor RNA", nullptr, "precursor_RNA", 4, "Shape 2"},
    {58, 1, 1, "rRNA", "rRNA", nullptr, "rRNA", 4, "Shape 2"},
    {56, 1, 1, "scRNA", "scRNA", nullptr, "scRNA", 4, "Shape 2"},
    {57, 1, 1, "snRNA", "snRNA", nullptr, "snRNA", 4, "Shape 2"},
    {59, 1, 1, "tRNA", "tRNA", nullptr, "tRNA", 4, "Shape 2"},
    {36, 1, 1, "S_Region", "S Region", nullptr, "S_region", 2, "Shape 1"},
    {93, 1, 1, "Satellite", "Satellite", nullptr, "satellite", 1, "Line 1"},
    {94, 1, 1, "Sig_Pept", "Signal Peptide", nullptr, "sig_peptide", 101, "Shape 3"},
    {38, 1, 1, "Splicing_Signal", "Splicing Signal", nullptr, "splicing_signal", 6, "Short Signal"},
    {37, 1, 1, "Silencer", "Silencer", nullptr, "silencer", 2, "Shape 1"},
    {39, 1, 1, "Stem_Loop", "Stem Loop", nullptr, "stem_loop", 2, "Shape 1"},
    {40, 1, 1, "STS", "Sequence Tagged Site", nullptr, "STS", 7, "Motif"},
    {41, 1, 1, "TATA_Signal", "TATA Signal", nullptr, "TATA_signal", 6, "Short Signal"},
    {42, 1, 1, "Telomer", "Telomere", nullptr, "telomer", 2, "Shape 1"},
    {43, 1, 1, "Terminator", "Terminator", nullptr, "terminator", 2, "Shape 1"},
    {95, 1, 1, "Transit_Pept", "Transit Peptide", nullptr, "transit_peptide", 101, "Shape 3"},
    {44, 1, 1, "Transposon", "Transposon", nullptr, "transposon", 1, "Line 1"},
    {99, 1, 1, "Unsure", "Unsure", nullptr, "unsure", 6, "Short Signal"},
    {45, 1, 1, "V_Region", "V Region", nullptr, "V_region", 2, "Shape 1"},
    {100, 1, 1, "V_Segment", "V Segment", nullptr, "V_segment", 2, "Shape 1"},
    {96, 1, 1, "Variation", "Variation", nullptr, "variation", 6, "Short Signal"},
    {97, 1, 1, "Virion", "Virion", nullptr, "virion", 2, "Shape 1"},
    {46, 1, 1, "ZF_Domain", "Zinc Finger Domain", nullptr, "ZF_domain", 2, "Shape 1"},
    {98, 1, -1, "Source", "Source", nullptr, "source", 2, "Shape 3"},
    {60, 1, -1, "Gene", "Gene", nullptr, "gene", 2, "Shape 3"},
    {67, 1, 19, "ORF", "Open Reading Frame", nullptr, nullptr, 10, "ORF"},
    {68, 1, 21, "RSite", "REN Site", nullptr, nullptr, 10, "RSite"},
    {70, 1, 21, "Unique RSite|Uniq RSite", "Unique REN Site", nullptr, nullptr, 10, "Unique RSite"},
    {69, 1, 21, "MSite", "Methylation Site", nullptr, nullptr, 8, "Line 4"},
    {243, 2, 5, "Altered_Site", "Altered Site", "MUTAGEN", "Site|site_type|mutagenized", 3,
     "Line 2"},
    {240, 2, 5, "Conflict", "Conflict", "CONFLICT", "Site|site_type|conflict^note|conflict", 3,
     "Line 2"},
    {244, 2, 5, "Non_Cons_Res", "Non-consecutive Residues", "NON_CONS", "Site|note|non-consecutive",
     3, "Line 2"},
    {205, 2, 5, "Repeat", "Repeat", "REPEAT", "Region|region_name|Repeat^note|repeat", 1, "Line 1"},
    {206, 2, 5, "Similarity", "Similarity", "SIMILAR", "Region|region_name|Similarity^note|similar",
     1, "Line 1"},
    {242, 2, 5, "Splicing_Var", "Splicing Variant", "VARSPLIC",
     "Site|site_type|splicing variant?varsplic^note|varsplic", 3, "Line 2"},
    {241, 2, 5, "Variant", "Variant", "VARIANT", "Site|site_type|variant^note|variant", 3,
     "Line 2"},
    {245, 2, 5, "Uncertainty", "Uncertainty", "UNSURE", "Site|site_type|unsure^note|unsure", 3,
     "Line 2"},
    {246, 2, -1, "INIT_MET", "INIT_MET", "INIT_MET", "Site|site_type|initiator methionine", 3,
     "Line 2"},
    {247, 2, 5, "NON_TER", "NON_TER", "NON_TER", "Site|site_type|non-terminal?non_ter^note|non_ter",
     3, "Line 2"},
    {1008, 2, 18, "Catalytic", "Catalytic Domain", "DOMAIN|CATALYTIC",
     "Region|region_name|Domain|note|CATALYTIC", 2, "DOM"},
    {203, 2, 12, "Chain", "Mature chain", "CHAIN",
     "Region|region_name|Mature chain?product$mat_peptide", 101, "Shape 3"},
    {204, 2, 12, "Peptide", "Peptide", "PEPTIDE", "Region|region_name|Peptide", 101, "Shape 3"},
    {202, 2, 12, "Propeptide", "Propeptide", "PROPEP", "Region|region_name|Propeptide?Propep", 101,
     "Shape 2"},
    {200, 2, 12, "Signal", "Signal Peptide", "SIGNAL",
     "Region|region_name|Signal?Signal peptide$sig_peptide", 101, "Shape 1"},
    {201, 2, 12, "Transit", "Transit Peptide", "TRANSIT",
     "Region|region_name|Transit?Transit peptide$transit_peptide", 101, "Shape 1"},
    {1022, 2, 6, "CC|CC", "Coiled coil", "DOMAIN|COILED COIL",
     "Region|region_name|Domain|note|COILED COIL", 2, "CC"},
    {207, 2, 6, "Helix", "Helix", "HELIX", "Region|region_name|Helix", 4, "Shape 0"},
    {209, 2, 6, "Strand", "Strand", "STRAND", "Region|region_name|Strand?Sheet", 4, "Shape 4"},
    {208, 2, 6, "Turn", "Turn", "TURN", "Region|region_name|Turn", 4, "Shape 2"},
    {1003, 2, 7, "Connecting", "Connecting Domain", "DOMAIN|CONNECTING",
     "Region|region_name|Domain|note|CONNECTING", 2, "Shape 0"},
    {1001, 2, 7, "Extracellular", "Extracellular Domain", "DOMAIN|EXTRACELLULAR",
     "Region|region_name|Domain|note|EXTRACELLULAR", 2, "Shape 2"},
    {1002, 2, 7, "Intracellular", "Intracellular Domain", "DOMAIN|INTRACELLULAR",
     "Region|region_name|Domain|note|INTRACELLULAR", 2, "Shape 2"},
    {1004, 2, 7, "Cytoplasmic", "Cytoplasmic Domain", "DOMAIN|CYTOPLASMIC",
     "Region|region_name|Domain|note|CYTOPLASMIC", 2, "Shape 2"},
    {1006, 2, 7, "Exoplasmic", "Exoplasmic Domain", "DOMAIN|EXOPLASMIC",
     "Region|region_name|Domain|note|EXOPLASMIC", 2, "Shape 2"},
    {1005, 2, 7, "Periplasmic", "Periplasmic Domain", "DOMAIN|PERIPLASMIC",
     "Region|region_name|Domain|note|PERIPLASMIC", 2, "Shape 2"},
    {210, 2, 7, "Transmem", "Transmembrane Region", "TRANSMEM",
     "Region|region_name|transmembrane^note|transmembrane", 2, "Shape 1"},
    {227, 2, 14, "Acetylation", "Acetylation", "MOD_RES|ACETYLATION",
     "Site|site_type|acetylation^note|acetylation", 3, "Line 3"},
    {228, 2, 14, "Adenylation", "Adenylation", "MOD_RES|ADENYLATION",
     "Site|site_type|adenylation^note|adenylation", 3, "Line 3"},
    {229, 2, 14, "Amidation", "Amidation", "MOD_RES|AMIDATION",
     "Site|site_type|amidation^note|amidation", 3, "Line 3"},
    {230, 2, 14, "Blocked", "Blocked", "MOD_RES|BLOCKED", "Site|site_type|blocked^note|blocked", 3,
     "Line 3"},
    {231, 2, 14, "Formylation", "Formylation", "MOD_RES|FORMYLATION",
     "Site|site_type|formylation^note|formylation", 3, "Line 3"},
    {232, 2, 14, "Gamma-carb-acid", "Gamma-carboxyglutamic Acid",
     "MOD_RES|GAMMA-CARBOXYGLUTAMIC ACID?GAMMA-CARBOXYGLUTAMIC-ACID",
     "Site|site_type|gamma-carboxyglutamic-acid^note|gamma-carboxyglutamic-acid", 3, "Line 3"},
    {233, 2, 14, "Hydroxylation", "Hydroxylation", "MOD_RES|HYDROXYLATION",
     "Site|site_type|hydroxylation^note|hydroxylation", 3, "Line 3"},
    {234, 2, 14, "Methylation", "Methylation", "MOD_RES|METHYLATION",
     "Site|site_type|methylation$Site|note|methylation", 3, "Line 3"},
    {235, 2, 14, "Phosphorylation", "Phosphorylation", "MOD_RES|PHOSPHORYLATION",
     "Site|site_type|phosphorylation^note|phosphorylation", 3, "Line 3"},
    {236, 2, 14, "Pyrr-carb-acid", "Pyrrolidone Carboxylic Acid",
     "MOD_RES|PYRROLIDONE CARBOXYLIC ACID",
     "Site|site_type|pyrrolidone carboxylic acid^note|pyrrolidone carboxylic acid", 3, "Line 3"},
    {237, 2, 14, "Sulfatation", "Sulfatation", "MOD_RES|SULFATATION",
     "Site|site_type|sulfatation^note|sulfatation", 3, "Line 3"},
    {239, 2, 14, "Mod_Res", "Residue Modification: Misc", "MOD_RES",
     "Site|site_type|modified?modification", 3, "Line 3"},
    {238, 2, 9, "Glycosylation", "Glycosylation", "CARBOHYD",
     "Site|site_type|glycosylation^note|glycosylation", 3, "Line 3"},
    {250, 2, 13, "Farnesyl", "Farnesyl", "LIPID|FARNESYL",
     "Site|site_type|lipid-binding|note|farnesyl", 3, "Line 3"},
    {251, 2, 13, "Geranyl", "Geranyl-geranyl", "LIPID|GERANYL-GERANYL?GERANYLGERANYL",
     "Site|site_type|lipid-binding|note|geranyl-geranyl?geranylgeranyl", 3, "Line 3"},
    {252, 2, 13, "GPI-Anchor", "GPI-Anchor", "LIPID|GPI-ANCHOR",
     "Site|site_type|lipid-binding|note|gpi-anchor", 3, "Line 3"},
    {248, 2, 13, "Myristate", "Myristate", "LIPID|MYRISTATE",
     "Site|site_type|lipid-binding|note|myristate", 3, "Line 3"},
    {253, 2, 13, "N-Acyl_Diglyceride", "N-Acyl Diglyceride", "LIPID|N-ACYL DIGLYCERIDE",
     "Site|site_type|lipid-binding|note|n-acyl diglyceride", 3, "Line 3"},
    {249, 2, 13, "Palmitate", "Palmitate", "LIPID|PALMITATE",
     "Site|site_type|lipid-binding|note|palmitate", 3, "Line 3"},
    {262, 2, 13, "Lipid", "Lipid Modification: Misc", "LIPID", "Site|site_type|lipid-binding", 3,
     "Line 3"},
    {254, 2, 8, "Disulfide", "Disulfide Bond", "DISULFID", "Bond|bond_type|disulfide", 3, "Line 3"},
    {255, 2, 8, "Thiolester", "Thiolester Bond", "THIOLEST", "Bond|bond_type|thiolester", 3,
     "Line 3"},
    {256, 2, 8, "Thioether", "Thioether Bond", "THIOETH", "Bond|bond_type|thioether", 3, "Line 3"},
    {263, 2, 8, "Bond", "Bond: Misc", nullptr, "Bond", 3, "Line 3"},
    {211, 2, 16, "Ca_Bind", "Calcium Binding", "CA_BIND",
     "Region|region_name|calcium-binding^note|calcium-binding$Site|site_type|calcium-binding", 2,
     "Shape 1"},
    {264, 2, 16, "Metal", "Metal Binding", "METAL", "Site|site_type|metal-binding", 3, "Line 2"},
    {1030, 2, 15, "Basic", "Basic DNA Binding", "DNA_BIND|BASIC",
     "Site|site_type|dna-binding|note|BASIC", 2, "Shape 1"},
    {1031, 2, 15, "HMG-Box", "HMG-Box", "DNA_BIND|HMG BOX?HMG-BOX",
     "Site|site_type|dna-binding|note|HMG BOX?HMG-BOX", 2, "Shape 1"},
    {1032, 2, 15, "Homeodomain", "Homeodomain", "DNA_BIND|HOMEOBOX?HOMEODOMAIN",
     "Site|site_type|dna-binding|note|HOMEOBOX?HOMEODOMAIN", 2, "Shape 1"},
    {1033, 2, 15, "H-T-H", "Helix-Turn-Helix", "DNA_BIND|H-T-H MOTIF?H-T-H",
     "Site|site_type|dna-binding|note|H-T-H MOTIF?H-T-H", 2, "Shape 1"},
    {1028, 2, 15, "ZN_Finger", "Zinc Finger", "ZN_FING$DOMAIN|ZINC-FINGER",
     "Region|region_name|Zinc-Finger$Region|region_name|Domain|note|ZINC-FINGER", 2, "Shape 1"},
    {212, 2, 15, "DNA_Bind", "DNA Binding: Misc", "DNA_BIND", "Site|site_type|dna-binding", 2,
     "Shape 1"},
    {213, 2, 17, "NP_Bind", "Nucleotide Phosphate Binding", "NP_BIND",
     "Site|site_type|np-binding?nucleotide-binding", 2, "DOM"},
    {225, 2, 17, "Biotin_Bind_Site", "Biotin Binding Site", "BINDING|BIOTIN",
     "Site|site_type|binding|note|biotin", 3, "Line 2"},
    {226, 2, 17, "Chol_Bind_Site", "Cholesterol Binding Site", "BINDING|CHOLESTEROL",
     "Site|site_type|binding|note|cholesterol", 3, "Line 2"},
    {223, 2, 17, "Heme_Bind_Site", "Heme Binding Site", "BINDING|HEME",
     "Site|site_type|binding|note|heme", 3, "Line 2"},
    {224, 2, 17, "Pyrp_Bind_Site", "Pyridoxal Phosphate Binding Site",
     "BINDING|PYRIDOXAL PHOSPHATE", "Site|site_type|binding|note|pyridoxal phosphate", 3, "Line 2"},
    {1007, 2, 17, "Binding", "Binding Site: Misc", "BINDING$DOMAIN|BINDING",
     "Site|site_type|binding$Region|region_name|Domain|note|BINDING", 2, "DOM"},
    {220, 2, 10, "Active_Site", "Active Site", "ACT_SITE", "Site|site_type|active", 3, "Line 2"},
    {221, 2, 10, "Cleavage_Site", "Cleavage Site", "SITE|CLEAVAGE", "Site|site_type|cleavage", 3,
     "Line 2"},
    {219, 2, 10, "Cell_Attachment", "Cell Attachment", "SITE|CELL ATTACHMENT",
     "Site|note|CELL ATTACHMENT", 3, "Line 2"},
    {1011, 2, 7, "Kinase", "Kinase Domain", "DOMAIN|KINASE?PROTEIN KINASE",
     "Region|region_name|Domain|note|KINASE?PROTEIN KINASE", 2, "DOM"},
    {1013, 2, 7, "Nuclease", "Nuclease Domain", "DOMAIN|NUCLEASE",
     "Region|region_name|Domain|note|NUCLEASE", 2, "DOM"},
    {1012, 2, 7, "Protease", "Protease Domain", "DOMAIN|PROTEASE",
     "Region|region_name|Domain|note|PROTEASE", 2, "DOM"},
    {1014, 2, 7, "AA-Rich", "Amino Acid Rich Domain", "DOMAIN|RICH",
     "Region|region_name|Domain|note|RICH", 2, "DOM"},
    {1015, 2, 7, "Poly-AA", "Poly-Amino Acid Domain", "DOMAIN|POLY",
     "Region|region_name|Domain|note|POLY", 2, "DOM"},
    {1021, 2, 7, "C2|C2", "C2 Domain", "DOMAIN|C2", "Region|region_name|Domain|note|C2", 2, "C2"},
    {1029, 2, 7, "CO|CO", "Collagen-like Domain", "DOMAIN|COLLAGEN-LIKE?COLLAGEN",
     "Region|region_name|Domain|note|COLLAGEN-LIKE?COLLAGEN", 2, "CO"},
    {1016, 2, 7, "CUB|CU", "CUB Domain", "DOMAIN|CUB", "Region|region_name|Domain|note|CUB", 2,
     "CU"},
    {1017, 2, 7, "EGF|EG", "EGF-like Domain", "DOMAIN|EGF-LIKE?EGF",
     "Region|region_name|Domain|note|EGF-LIKE?EGF", 2, "EG"},
    {1018, 2, 7, "FN|F1", "Fibronectin Domain", "DOMAIN|FIBRONECTIN TYPE-III?FIBRONECTIN",
     "Region|region_name|Domain|note|FIBRONECTIN TYPE-III?FIBRONECTIN", 2, "F1"},
    {1019, 2, 7, "Ig|IG", "Immunoglobulin-like Domain", "DOMAIN|IG-LIKE?IMMUNOGLOBULIN-LIKE",
     "Region|region_name|Domain|note|IG-LIKE?IMMUNOGLOBULIN-LIKE", 2, "IG"},
    {1024, 2, 7, "KH|KH", "KH Domain", "DOMAIN|KH", "Region|region_name|Domain|note|KH", 2, "KH"},
    {1020, 2, 7, "Leucine_Zipper|LZ", "Leucine Zipper", "DOMAIN|LEUCINE-ZIPPER?LEUCINE ZIPPER",
     "Region|region_name|Domain|note|LEUCINE-ZIPPER?LEUCINE ZIPPER", 2, "LZ"},
    {1025, 2, 7, "PH|PH", "PH Domain", "DOMAIN|PH", "Region|region_name|Domain|note|PH", 2, "PH"},
    {1026, 2, 7, "SH2|S2", "SH2 Domain", "DOMAIN|SH2", "Region|region_name|Domain|note|SH2", 2,
     "S2"},
    {1027, 2, 7, "SH3|S3", "SH3 Domain", "DOMAIN|SH3", "Region|region_name|Domain|note|SH3", 2,
     "S3"},
    {1000, 2, 18, "Dom_Misc|DOM", "Domain: Misc", "DOMAIN", "Region|region_name|Domain", 2, "DOM"},
    {265, 2, 10, "Site", "Site: Misc", "SITE", "Site", 3, "Line 2"},
    {266, 2, 12, "Region", "Region: Misc", "REGION", "Region", 101, "Shape 3"},
    {269, 2, -1, "Source", "Source", "SOURCE", "source", 2, "Shape 3"},
    {270, 2, -1, "Protein", "Protein", "PROTEIN", "Protein", 101, "Shape 3"},
    {271, 2, -1, "CDS", "CDS", "CDS", "CDS", 101, "Shape 3"},
};

// Each row holds an id, the id of its parent and a name. Parent 0 marks a root and has no row of
// its own. The rows form two trees, under 19 and 20; 13, for example, climbs through 9, 3 and 2 to
// 20. Ids have gaps (there is no 11) and differ from row positions, so look them up with
// FindFeatureCategory.
constexpr FeatureCategoryEntry featureCategories[] = {
    {1, 19, "DNA/RNA Features"},
    {2, 20, "Protein Features"},
    {3, 2, "Protein Structure Features"},
    {4, 2, "Protein Functional Features"},
    {5, 2, "Protein Sequence Features"},
    {6, 3, "3D"},
    {7, 4, "Domains"},
    {8, 3, "Bond Modifications"},
    {9, 3, "Post-Translational Modifications"},
    {10, 4, "Sites"},
    {12, 4, "Regions"},
    {13, 9, "Lipid Modifications"},
    {14, 9, "Residue Modifications"},
    {15, 7, "DNA/RNA Binding"},
    {16, 7, "Metal Binding"},
    {17, 7, "Other Binding"},
    {18, 7, "Other Functional"},
    {19, 0, "DNA/RNA Map Elements"},
    {20, 0, "Protein Map Elements"},
    {21, 19, "REN Sites"},
};

constexpr int typeCount = static_cast<int>(std::size(featureTypes));
constexpr int categoryCount = static_cast<int>(std::size(featureCategories));
// A row added to or dropped from a table must be matched by a new number here, or the build stops.
static_assert(typeCount == 176);
static_assert(categoryCount == 20);

// Cuts at one separator character, keeping empty pieces.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    // The result has at least one piece, even for an empty text, and a separator at the end yields
    // an empty last piece. Keeping empty pieces matters to ConditionSetHolds, which pairs names
    // and values by their place in the list. The pieces are views into `text` and stay valid only
    // as long as it does.
    std::vector<std::string_view> pieces;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t end = text.find(separator, pos);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(pos));
            return pieces;
        }
        pieces.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
}

// The part before the first "|" and the rest after it (empty when there is no "|").
std::pair<std::string_view, std::string_view> KeyAndCondition(std::string_view alternative) {
    // Cutting at the first bar only leaves later bars inside the condition:
    // "Site|site_type|active" gives "Site" and "site_type|active". The same cut splits a condition
    // set into its first name and the rest.
    const std::size_t bar = alternative.find('|');
    if (bar == std::string_view::npos) {
        return {alternative, {}};
    }
    return {alternative.substr(0, bar), alternative.substr(bar + 1)};
}

// The three key lists, each holding a string at most once, in the order first met.
struct FeatureKeyLists {
    std::vector<std::string> genbankKeys;
    // Names that open a condition set, such as "site_type", "region_name" and "note".
    std::vector<std::string> qualifierNames;
    std::vector<std::string> swissprotKeys;

    // Takes the patterns apart in the same way as the classifier, so a key or name used in a new
    // row becomes known without further edits. "CDS$CDS_pept" adds two GenBank keys, while
    // "ZN_FING$DOMAIN|ZINC-FINGER" adds the SWISS-PROT keys "ZN_FING" and "DOMAIN".
    FeatureKeyLists() {
        for (const FeatureTypeEntry& row : featureTypes) {
            // Types without a GenBank spelling, such as 67 (ORF), have a null pattern, which must
            // not reach Split.
            if (row.genbank_pattern == nullptr) {
                continue;
            }
            for (std::string_view alternative : Split(row.genbank_pattern, '$')) {
                const auto [key, condition] = KeyAndCondition(alternative);
                Add(genbankKeys, key);
                if (!condition.empty()) {
                    for (std::string_view set : Split(condition, '^')) {
                        // Only the name that opens a set is added. From
                        // "region_name|Domain|note|CATALYTIC" that is "region_name"; "note" gets
                        // in through sets that begin with it, such as "note|conflict". A name used
                        // solely in a later pair of a set would stay unknown to
                        // IsKnownQualifierName.
                        Add(qualifierNames, KeyAndCondition(set).first);
                    }
                }
            }
        }
        for (const FeatureTypeEntry& row : featureTypes) {
            if (row.swissprot_pattern == nullptr) {
                continue;
            }
            for (std::string_view alternative : Split(row.swissprot_pattern, '$')) {
                // The condition is dropped here: in a SWISS-PROT pattern it is matched against the
                // description and holds no qualifier names.
                Add(swissprotKeys, KeyAndCondition(alternative).first);
            }
        }
    }

    // Copies the view into a string of its own. The search through the list is linear, which is
    // enough for lists this short that are built once.
    static void Add(std::vector<std::string>& list, std::string_view text) {
        if (!text.empty() && std::find(list.begin(), list.end(), text) == list.end()) {
            list.emplace_back(text);
        }
    }
};

// Built once from the constant table and never changed afterwards.
const FeatureKeyLists& KeyLists() {
    // The language runs this initialization once, on the first call, even when several threads
    // arrive together. Later calls only read, so they need no lock.
    static const FeatureKeyLists lists;
    return lists;
}

// Compares exactly, case included, so "cds" is not found where the list holds "CDS".
bool Contains(const std::vector<std::string>& list, std::string_view text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// Whether one "^"-condition set of a GenBank pattern holds for the feature's name and value
// tokens: every name of the set is among them, and the token after it matches the set's value.
bool ConditionSetHolds(std::string_view set, const std::vector<std::string_view>& qualifiers) {
    // A set alternates names and values, and all of its pairs have to hold. For
    // "region_name|Domain|note|KINASE" the tokens need a "region_name" followed by a value
    // matching "Domain" and also a "note" followed by one matching "KINASE"; the order of the two
    // pairs among the tokens does not matter.
    const std::vector<std::string_view> items = Split(set, '|');
    for (std::size_t i = 0; i < items.size(); i += 2) {
        const std::string_view name = items[i];
        // A set with an odd number of items ends in a name without a value, which then asks only
        // for the name's presence.
        const std::string_view value = i + 1 < items.size() ? items[i + 1] : std::string_view{};
        bool found = false;
        // Goes on past a name whose value does not match, so with several "note" qualifiers any
        // one of them can satisfy the pair. The scan moves token by token, not pair by pair,
        // because it does not rely on each name having a value after it.
        for (std::size_t j = 0; j < qualifiers.size() && !found; ++j) {
            // Names are compared with their case, unlike the values below.
            if (qualifiers[j] != name) {
                continue;
            }
            if (value.empty()) {
                found = true;
            } else if (j + 1 < qualifiers.size()) {
                // A name that is the last token has no value to offer and cannot meet a pair that
                // asks for one.
                found = MatchQualifierValue(qualifiers[j + 1], value);
            }
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

// Null for an unknown type, so each accessor below tests the row before reading from it.
const FeatureTypeEntry* KnownRow(int type) {
    return FindFeatureKeyEntry(type);
}

}  // namespace

// Scans the table from the top and returns the first row with this id. The pointer refers to the
// constant table, so it stays valid for the whole run and must not be freed. Id 0 is a real type
// (Attenuator); only a null result means that the type is unknown.
const FeatureTypeEntry* FindFeatureKeyEntry(int type) {
    for (const FeatureTypeEntry& row : featureTypes) {
        if (row.type_id == type) {
            return &row;
        }
    }
    return nullptr;
}

int GetFeatureTypeCount() {
    return typeCount;
}

// Takes a row position from 0 to GetFeatureTypeCount() - 1, not a type id: index 0 is type 49,
// while type 0 stands further down. Meant for walking the table; an index out of range gives null.
const FeatureTypeEntry* GetFeatureTypeEntryAt(int index) {
    return index >= 0 && index < typeCount ? &featureTypes[index] : nullptr;
}

// On failure `name` is still set, to "Unknown", so it can be shown without looking at the result.
// The short name, abbreviation and style name functions leave their output untouched instead.
bool GetFeatureTypeName(int type, std::string& name) {
    const FeatureTypeEntry* row = KnownRow(type);
    if (row == nullptr || row->display_name == nullptr || *row->display_name == '\0') {
        name = "Unknown";
        return false;
    }
    name = row->display_name;
    return true;
}

bool GetFeatureShortName(int type, std::string& name) {
    const FeatureTypeEntry* row = KnownRow(type);
    if (row == nullptr || row->short_name == nullptr || *row->short_name == '\0') {
        return false;
    }
    const std::string_view shortName = row->short_name;
    // A short name may carry an abbreviation after a bar: "CUB|CU" gives "CUB" here and "CU" in
    // GetFeatureAbbreviation. Without a bar, find returns npos and substr takes the whole text.
    name = std::string(shortName.substr(0, shortName.find('|')));
    return true;
}

// Returns true for a known type even when it has no abbreviation. The output is then empty, so
// callers that need a text must test for that as well as the result.
bool GetFeatureAbbreviation(int type, std::string& abbreviation) {
    const FeatureTypeEntry* row = KnownRow(type);
    if (row == nullptr || row->short_name == nullptr || *row->short_name == '\0') {
        return false;
    }
    const std::string_view shortName = row->short_name;
    const std::size_t bar = shortName.find('|');
    abbreviation =
        bar == std::string_view::npos ? std::string() : std::string(shortName.substr(bar + 1));
    return true;
}

// A result of -1 has two meanings: the type is unknown, or its row belongs to no category, as for
// Gene (60) and INIT_MET (246). Use FindFeatureKeyEntry to tell them apart.
int GetFeatureCategory(int type) {
    const FeatureTypeEntry* row = KnownRow(type);
    return row == nullptr ? -1 : row->category;
}

int GetFeatureStyleCode(int type) {
    const FeatureTypeEntry* row = KnownRow(type);
    // Rows without a category do hold a style code, such as 2 for Gene (60), but it is withheld:
    // such types answer -1, like unknown ones.
    return row == nullptr || row->category == -1 ? -1 : row->style_code;
}

// Follows the same rule as GetFeatureStyleCode, so a type has either both a style code and a style
// name or neither. `name` keeps its old value when the result is false.
bool GetFeatureStyleName(int type, std::string& name) {
    const FeatureTypeEntry* row = KnownRow(type);
    if (row == nullptr || row->category == -1) {
        return false;
    }
    name = row->style_name;
    return true;
}

// The same answer by row position instead of type id. False therefore does not mean the end of the
// table: a row without a category gives it too, and a loop over the rows has to run up to
// GetFeatureTypeCount().
bool GetFeatureStyleNameAt(int index, std::string& name) {
    const FeatureTypeEntry* row = GetFeatureTypeEntryAt(index);
    if (row == nullptr || row->category == -1) {
        return false;
    }
    name = row->style_name;
    return true;
}

int GetFeatureCategoryCount() {
    return categoryCount;
}

// Null for 0 and -1, the values used for "above the roots" and "no category", since neither has a
// row.
const FeatureCategoryEntry* FindFeatureCategory(int id) {
    for (const FeatureCategoryEntry& row : featureCategories) {
        if (row.id == id) {
            return &row;
        }
    }
    return nullptr;
}

// Takes a row position, not a category id: index 0 is category 1, and index 10 is category 12.
const FeatureCategoryEntry* GetFeatureCategoryAt(int index) {
    return index >= 0 && index < categoryCount ? &featureCategories[index] : nullptr;
}

// Climbs from `a` towards its root until it meets `b`. Category 13 lies within 2, by way of 9 and
// 3, but not within 4, since its chain goes on from 2 to 20 and ends at 0.
bool IsCategoryWithin(int a, int b) {
    // Answers before any lookup, so 0 contains everything and an id equals itself even when the
    // table has no such category.
    if (b == 0 || a == b) {
        return true;
    }
    // Every chain of the tree ends in a root within as many steps as there are rows.
    int current = a;
    // The step limit ends the climb even if an edit of the table made two categories each other's
    // parent; without it such a loop would run forever.
    for (int steps = 0; steps <= categoryCount && current != 0; ++steps) {
        const FeatureCategoryEntry* row = FindFeatureCategory(current);
        // An id without a row, either `a` itself or a parent named by mistake, ends the climb as
        // not contained.
        if (row == nullptr) {
            return false;
        }
        current = row->parent;
        if (current == b) {
            return true;
        }
    }
    return false;
}

bool IsFeatureTypeInCategory(int type, int category) {
    const int own = GetFeatureCategory(type);
    // The test for -1 has to come first. IsCategoryWithin accepts any id when `category` is 0, and
    // equal ids in general, so without it unknown types and types without a category would count
    // as members of 0 and of -1.
    return own != -1 && IsCategoryWithin(own, category);
}

// Tells a name someone chose from one of the form short name, optional part in parentheses, "_"
// and digits. For type 4, whose short name is "CDS", both "CDS_3" and "CDS(x)_3" give false, while
// "CDS", "CDS_" and "CDS_3b" give true. For a type without a short name every name is custom.
bool IsCustomFeatureName(int type, std::string_view name) {
    std::string shortName;
    if (!GetFeatureShortName(type, shortName)) {
        return true;
    }
    // The last underscore is the one that counts, because short names contain underscores
    // themselves: "D_Loop_2" splits into "D_Loop" and "2".
    const std::size_t bar = name.rfind('_');
    // Besides a missing underscore this catches one at the very end. The digits would then be
    // empty, and all_of is true for an empty range.
    if (bar == std::string_view::npos || bar + 1 == name.size()) {
        return true;
    }
    const std::string_view digits = name.substr(bar + 1);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return true;
    }
    std::string_view base = name.substr(0, bar);
    // Drops the part from the last "(" on. What follows the parenthesis is not checked, so
    // "CDS(x)_3" and "CDS(x_3" are treated alike.
    if (const std::size_t paren = base.rfind('('); paren != std::string_view::npos) {
        base = base.substr(0, paren);
    }
    // An exact comparison: "cds_3" is a custom name for type 4.
    return base != shortName;
}

// Builds the key lists ahead of their first use. The call is optional and can be repeated, since
// KeyLists builds them on demand and only once.
void InitFeatureKeyMaps() {
    KeyLists();
}

// Knowing a key does not promise a type. "DNA_BIND" is known in SWISS-PROT mode, but
// ClassifyFlatFileFeature still checks the molecule class and the conditions. Any mode other than
// the two named ones answers false, whereas the classifier treats such a mode as GenBank.
bool IsKnownFeatureKey(std::string_view key, int mode) {
    if (mode == featureModeSwissProt) {
        return Contains(KeyLists().swissprotKeys, key);
    }
    if (mode == featureModeGenBank) {
        return Contains(KeyLists().genbankKeys, key);
    }
    return false;
}

// Covers the GenBank patterns only and expects the bare name, without a leading "/" or a value.
bool IsKnownQualifierName(std::string_view name) {
    return Contains(KeyLists().qualifierNames, name);
}

// True when a whole piece of the text equals one of the "?" alternatives, ignoring case. A mere
// substring is not enough: "KINASE" matches "PROTEIN KINASE." as a word of its own but does not
// match "KINASES".
bool MatchQualifierValue(std::string_view text, std::string_view value) {
    for (std::string_view alternative : Split(value, '?')) {
        // An empty value is split into one empty alternative, so it matches nothing.
        // ConditionSetHolds therefore deals with pairs without a value before it calls this
        // function.
        if (alternative.empty()) {
            continue;
        }
        std::string delimiters;
        // The text is cut only at those of the four characters that the alternative does not
        // contain. "GPI-ANCHOR" keeps its hyphen whole, so the text is cut at quotes, blanks and
        // dots; cutting at hyphens too would leave "GPI" and "ANCHOR", and neither would match.
        for (const char c : std::string_view("\" -.")) {
            if (alternative.find(c) == std::string_view::npos) {
                delimiters += c;
            }
        }
        for (std::string_view piece : Tokens(text, delimiters)) {
            // The longer the alternative, the stricter this gets. "FIBRONECTIN TYPE-III 2." is not
            // cut at blanks or hyphens for "FIBRONECTIN TYPE-III", so the "2" spoils the match;
            // the second alternative, "FIBRONECTIN", cuts at both and matches. That is why
            // patterns list short forms beside long ones.
            if (platform::EqualsIgnoringCase(piece, alternative)) {
                return true;
            }
        }
    }
    return false;
}

// Takes the key and what belongs to it joined by "|": the description in SWISS-PROT mode,
// qualifier names and values in turn in GenBank mode. Returns a type id, or -1 when no row
// matches; 0 is a valid result. For molecule class 2, "DOMAIN|PROTEIN KINASE." passes over the
// other "DOMAIN" rows and stops at 1011, while a description that no row names ends at 1000, whose
// pattern is "DOMAIN" alone.
int ClassifyFlatFileFeature(int moleculeClass, int mode, std::string_view text, int organismClass) {
    const std::vector<std::string_view> tokens = Tokens(text, "|");
    if (tokens.empty()) {
        return -1;
    }
    const std::string_view key = tokens.front();
    // SWISS-PROT mode looks at this one token only, so a "|" inside a description hides the text
    // after it.
    const std::string_view description = tokens.size() > 1 ? tokens[1] : std::string_view{};
    // Starting at begin() + 1 is valid because an empty token list has already returned; with a
    // key alone the result is an empty list.
    const std::vector<std::string_view> qualifiers(tokens.begin() + 1, tokens.end());
    int result = -1;
    for (const FeatureTypeEntry& row : featureTypes) {
        // The class separates rows that share a key: "CDS" is type 4 for class 1 and type 271 for
        // class 2.
        if (row.molecule_class != moleculeClass) {
            continue;
        }
        const char* pattern =
            mode == featureModeSwissProt ? row.swissprot_pattern : row.genbank_pattern;
        // In SWISS-PROT mode this skips every row of class 1, so that combination ends with -1.
        if (pattern == nullptr) {
            continue;
        }
        for (std::string_view alternative : Split(pattern, '$')) {
            const auto [altKey, condition] = KeyAndCondition(alternative);
            if (altKey != key) {
                continue;
            }
            bool matches = false;
            // An alternative without a bar accepts the key whatever follows it. Such a row shadows
            // all later rows with the same key and class, so "MOD_RES" (239) has to stay below
            // "MOD_RES|ACETYLATION" and its siblings.
            if (alternative.find('|') == std::string_view::npos) {
                matches = true;
            } else if (mode == featureModeSwissProt) {
                // The whole condition serves as the value list, since SWISS-PROT patterns use
                // neither "^" nor a second "|".
                matches = MatchQualifierValue(description, condition);
            } else {
                // One set that holds is enough: "site_type|variant^note|variant" accepts the word
                // in either qualifier.
                for (std::string_view set : Split(condition, '^')) {
                    if (ConditionSetHolds(set, qualifiers)) {
                        matches = true;
                        break;
                    }
                }
            }
            if (matches) {
                result = row.type_id;
                break;
            }
        }
        // The break above leaves only the loop over alternatives; this one ends the walk through
        // the rows, so that a later, more general row cannot replace the match. The test works
        // because no row has the id -1.
        if (result != -1) {
            break;
        }
    }
    // A plain "promoter" key fails the condition of type 29 and lands on 30, the prokaryotic
    // promoter. When the organism is known to be a eukaryote, that default is turned into 29; a
    // "promoter_type" qualifier that says eukaryotic has already given 29 by itself.
    if (result == 30 && organismClass == organismEukaryote) {
        result = 29;
    }
    return result;
}
