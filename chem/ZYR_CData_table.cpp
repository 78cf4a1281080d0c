// Generated from the element table by a one-off script; edit with care.
// Columns: symbol, name, nominal weight, exact weight (u), average weight
// (u, 0 without one), van der Waals radius (1/100 angstrom, elements 1..53
// only), outer electrons, short electron configuration.
#include "chem/ZYR_CData_p.h"

namespace zyr::cdata {

// Row Z - 1 holds element Z, so each trailing comment is the index plus one. VDWRadius reads VDW
// only up to LastVDWElement and scales it by 0.01, and an Average of 0 marks an element without an
// atomic weight. FullElectronConfig can expand Config only when it starts with one of the
// four-character cores in kCores followed by a blank; H and He carry no core. NumOuterElectrons
// returns Outer unchanged.
const TElementData Elements[NrOfElements] = {
    {"H", "hydrogen", 1, 1.007825, 1.00797, 120, 1, "1s1"}, // 1
    {"He", "helium", 4, 4.002603, 4.0026, 0, 2, "1s2"}, // 2
    {"Li", "litium", 7, 7.016005, 6.939, 0, 1, "[He] 2s1"}, // 3
    {"Be", "beryllium", 9, 9.012183, 9.0122, 0, 2, "[He] 2s2"}, // 4
    {"B", "boron", 11, 11.009305, 10.811, 98, 3, "[He] 2s2 2p1"}, // 5
    {"C", "carbon", 12, 12, 12.01115, 180, 4, "[He] 2s2 2p2"}, // 6
    {"N", "nitrogen", 14, 14.003074, 14.0067, 150, 5, "[He] 2s2 2p3"}, // 7
    {"O", "oxygen", 16, 15.994915, 15.9994, 140, 6, "[He] 2s2 2p4"}, // 8
    {"F", "flourine", 19, 18.998405, 18.9984, 135, 7, "[He] 2s2 2p5"}, // 9
    {"Ne", "neon", 20, 19.99244, 20.183, 0, 8, "[He] 2s2 2p6"}, // 10
    {"Na", "sodium", 23, 22.98977, 22.9898, 0, 1, "[Ne] 3s1"}, // 11
    {"Mg", "magnesium", 24, 23.985044, 24.312, 0, 2, "[Ne] 3s2"}, // 12
    {"Al", "aluminum", 27, 26.981541, 26.9815, 0, 3, "[Ne] 3s2 3p1"}, // 13
    {"Si", "silicon", 28, 27.976929, 28.086, 138, 4, "[Ne] 3s2 3p2"}, // 14
    {"P", "phosphorus", 31, 30.973763, 30.9738, 190, 5, "[Ne] 3s2 3p3"}, // 15
    {"S", "sulfur", 32, 31.972073, 32.064, 185, 6, "[Ne] 3s2 3p4"}, // 16
    {"Cl", "chlorine", 35, 34.968854, 35.453, 180, 7, "[Ne] 3s2 3p5"}, // 17
    {"Ar", "argon", 40, 39.962384, 39.948, 0, 8, "[Ne] 3s2 3p6"}, // 18
    {"K", "potassium", 39, 38.963709, 39.102, 0, 1, "[Ar] 4s1"}, // 19
    {"Ca", "calcium", 40, 39.962592, 40.08, 0, 2, "[Ar] 4s2"}, // 20
    {"Sc", "scandium", 45, 44.955917, 44.956, 0, 2, "[Ar] 3d1 4s2"}, // 21
    {"Ti", "titanium", 48, 47.947949, 47.9, 0, 2, "[Ar] 3d2 4s2"}, // 22
    {"V", "vanadin", 51, 50.943964, 50.942, 0, 2, "[Ar] 3d3 4s2"}, // 23
    {"Cr", "chromium", 52, 51.94051, 51.996, 0, 1, "[Ar] 3d5 4s1"}, // 24
    {"Mn", "manganese", 55, 54.938046, 54.938, 0, 2, "[Ar] 3d5 4s2"}, // 25
    {"Fe", "iron", 56, 55.934934, 55.847, 0, 2, "[Ar] 3d6 4s2"}, // 26
    {"Co", "cobalt", 59, 58.933188, 58.9332, 0, 2, "[Ar] 3d7 4s2"}, // 27
    {"Ni", "nickel", 58, 57.935336, 58.71, 0, 2, "[Ar] 3d8 4s2"}, // 28
    {"Cu", "copper", 63, 62.92959, 63.54, 0, 1, "[Ar] 3d10 4s1"}, // 29
    {"Zn", "zinc", 64, 63.92914, 65.37, 0, 2, "[Ar] 3d10 4s2"}, // 30
    {"Ga", "gallium", 69, 68.92558, 69.72, 0, 3, "[Ar] 3d10 4s2 4p1"}, // 31
    {"Ge", "germanium", 74, 73.921179, 72.59, 0, 4, "[Ar] 3d10 4s2 4p2"}, // 32
    {"As", "arsenic", 75, 74.9216, 74.9216, 200, 5, "[Ar] 3d10 4s2 4p3"}, // 33
    {"Se", "selenium", 80, 79.916525, 78.96, 200, 6, "[Ar] 3d10 4s2 4p4"}, // 34
    {"Br", "bromine", 79, 78.918332, 79.909, 195, 7, "[Ar] 3d10 4s2 4p5"}, // 35
    {"Kr", "krypton", 84, 83.911505, 83.8, 0, 8, "[Ar] 3d10 4s2 4p6"}, // 36
    {"Rb", "rubidium", 85, 84.911799, 85.47, 0, 1, "[Kr] 5s1"}, // 37
    {"Sr", "strontium", 88, 87.905628, 87.62, 0, 2, "[Kr] 5s2"}, // 38
    {"Y", "yttrium", 89, 88.905867, 88.905, 0, 2, "[Kr] 4d1 5s2"}, // 39
    {"Zr", "zirconium", 90, 89.904711, 91.22, 0, 2, "[Kr] 4d2 5s2"}, // 40
    {"Nb", "niobium", 93, 92.90638, 92.906, 0, 1, "[Kr] 4d4 5s1"}, // 41
    {"Mo", "molybdenum", 98, 97.90541, 95.94, 0, 1, "[Kr] 4d5 5s1"}, // 42
    {"Tc", "technetium", 97, 96.905, 0, 0, 2, "[Kr] 4d6 5s1"}, // 43
    {"Ru", "ruthenium", 102, 101.904348, 101.07, 0, 1, "[Kr] 4d7 5s1"}, // 44
    {"Rh", "rhodium", 103, 102.905512, 102.905, 0, 1, "[Kr] 4d8 5s1"}, // 45
    {"Pd", "palladium", 106, 105.903487, 106.4, 0, 0, "[Kr] 4d10"}, // 46
    {"Ag", "silver", 107, 106.905091, 107.87, 0, 1, "[Kr] 4d10 5s1"}, // 47
    {"Cd", "cadmium", 114, 113.903367, 112.4, 0, 2, "[Kr] 4d10 5s2"}, // 48
    {"In", "indium", 115, 114.903875, 114.82, 0, 3, "[Kr] 4d10 5s2 5p1"}, // 49
    {"Sn", "tin", 120, 119.902207, 118.69, 0, 4, "[Kr] 4d10 5s2 5p2"}, // 50
    {"Sb", "antimony", 121, 120.903822, 121.75, 220, 5, "[Kr] 4d10 5s2 5p3"}, // 51
    {"Te", "tellurium", 130, 129.906232, 127.6, 220, 6, "[Kr] 4d10 5s2 5p4"}, // 52
    {"I", "iodine", 127, 126.904476, 126.9044, 215, 7, "[Kr] 4d10 5s2 5p5"}, // 53
    {"Xe", "xenon", 132, 131.904157, 131.3, 0, 8, "[Kr] 4d10 5s2 5p6"}, // 54
    {"Cs", "cesium", 133, 132.905436, 132.905, 0, 1, "[Xe] 6s1"}, // 55
    {"Ba", "barium", 138, 137.905235, 137.34, 0, 2, "[Xe] 6s2"}, // 56
    {"La", "lanthanum", 139, 138.906403, 138.91, 0, 2, "[Xe] 5d1 6s2"}, // 57
    {"Ce", "cerium", 140, 139.905484, 140.12, 0, 2, "[Xe] 4f2 6s2"}, // 58
    {"Pr", "praseodymium", 141, 140.907698, 140.907, 0, 2, "[Xe] 4f3 6s2"}, // 59
    {"Nd", "neodymium", 142, 141.907766, 144.24, 0, 2, "[Xe] 4f4 6s2"}, // 60
    {"Pm", "prometium", 145, 144.907, 0, 0, 2, "[Xe] 4f5 6s2"}, // 61
    {"Sm", "samarium", 152, 151.919755, 150.35, 0, 2, "[Xe] 4f6 6s2"}, // 62
    {"Eu", "europium", 153, 152.92126, 151.96, 0, 2, "[Xe] 4f7 6s2"}, // 63
    {"Gd", "gadolinium", 158, 157.924123, 157.25, 0, 2, "[Xe] 4f7 5d1 6s2"}, // 64
    {"Tb", "terbium", 159, 158.925386, 158.924, 0, 2, "[Xe] 4f9 6s2"}, // 65
    {"Dy", "dysprosium", 164, 163.929218, 162.5, 0, 2, "[Xe] 4f10 6s2"}, // 66
    {"Ho", "holmium", 165, 164.930357, 164.93, 0, 2, "[Xe] 4f11 6s2"}, // 67
    {"Er", "erbium", 166, 165.930324, 167.26, 0, 2, "[Xe] 4f12 6s2"}, // 68
    {"Tm", "thulium", 169, 168.934245, 168.934, 0, 2, "[Xe] 4f13 6s2"}, // 69
    {"Yb", "ytterbium", 174, 173.938881, 173.04, 0, 2, "[Xe] 4f14 6s2"}, // 70
    {"Lu", "lutetium", 175, 174.940796, 174.97, 0, 2, "[Xe] 4f14 5d1 6s2"}, // 71
    {"Hf", "hafnium", 180, 179.946575, 178.49, 0, 2, "[Xe] 4f14 5d2 6s2"}, // 72
    {"Ta", "tantalum", 181, 180.948028, 180.948, 0, 2, "[Xe] 4f14 5d3 6s2"}, // 73
    {"W", "tungsten", 184, 183.950975, 183.85, 0, 2, "[Xe] 4f14 5d4 6s2"}, // 74
    {"Re", "rhenium", 187, 186.955791, 186.2, 0, 2, "[Xe] 4f14 5d5 6s2"}, // 75
    {"Os", "osmium", 192, 191.961514, 190.2, 0, 2, "[Xe] 4f14 5d6 6s2"}, // 76
    {"Ir", "iridium", 193, 192.962964, 192.2, 0, 2, "[Xe] 4f14 5d7 6s2"}, // 77
    {"Pt", "platinum", 195, 194.964804, 195.09, 0, 1, "[Xe] 4f14 5d9 6s1"}, // 78
    {"Au", "gold", 197, 196.966548, 196.967, 0, 1, "[Xe] 4f14 5d10 6s1"}, // 79
    {"Hg", "mercury", 202, 201.970643, 200.59, 0, 2, "[Xe] 4f14 5d10 6s2"}, // 80
    {"Tl", "thallium", 205, 204.974438, 204.37, 0, 3, "[Xe] 4f14 5d10 6s2 6p1"}, // 81
    {"Pb", "lead", 208, 207.976658, 207.19, 0, 4, "[Xe] 4f14 5d10 6s2 6p2"}, // 82
    {"Bi", "bismuth", 209, 208.980401, 208.98, 0, 5, "[Xe] 4f14 5d10 6s2 6p3"}, // 83
    {"Po", "polonium", 209, 208.9825, 0, 0, 6, "[Xe] 4f14 5d10 6s2 6p4"}, // 84
    {"At", "astatine", 211, 210.9875, 0, 0, 7, "[Xe] 4f14 5d10 6s2 6p5"}, // 85
    {"Rn", "radon", 222, 222.0175, 0, 0, 8, "[Xe] 4f14 5d10 6s2 6p6"}, // 86
    {"Fr", "francium", 223, 223.0198, 0, 0, 1, "[Rn] 7s1"}, // 87
    {"Ra", "radium", 226, 226.0254, 0, 0, 2, "[Rn] 7s2"}, // 88
    {"Ac", "actinum", 227, 227.0278, 0, 0, 2, "[Rn] 6d1 7s2"}, // 89
    {"Th", "thorium", 232, 232.038074, 232.038, 0, 2, "[Rn] 6d2 7s2"}, // 90
    {"Pa", "protactinium", 230, 230, 0, 0, 2, "[Rn] 5f2 6d1 7s2"}, // 91
    {"U", "uranium", 238, 238.050816, 238.03, 0, 2, "[Rn] 5f3 6d1 7s2"}, // 92
    {"Np", "neptunium", 237, 237.048, 0, 0, 2, "[Rn] 5f4 6d1 7s2"}, // 93
    {"Pu", "plutonium", 244, 244.06, 0, 0, 2, "[Rn] 5f6 7s2"}, // 94
    {"Am", "americium", 243, 243.0614, 0, 0, 2, "[Rn] 5f7 7s2"}, // 95
    {"Cm", "curium", 247, 247.07, 0, 0, 2, "[Rn] 5f7 6d1 7s2"}, // 96
    {"Bk", "berkelium", 247, 247.0702, 0, 0, 2, "[Rn] 5f9 7s2"}, // 97
    {"Cf", "californium", 251, 251.079, 0, 0, 2, "[Rn] 5f10 7s2"}, // 98
    {"Es", "einsteinium", 254, 254.0881, 0, 0, 2, "[Rn] 5f11 7s2"}, // 99
    {"Fm", "fermium", 257, 257.093, 0, 0, 2, "[Rn] 5f12 7s2"}, // 100
    {"Md", "mendelevium", 257, 257.094, 0, 0, 2, "[Rn] 5f13 7s2"}, // 101
    {"No", "nobelium", 255, 255.02, 0, 0, 2, "[Rn] 5f14 7s2"}, // 102
    {"Lr", "lawrencium", 256, 256.02, 0, 0, 2, "[Rn] 5f14 6d1 7s2"}, // 103
};

// 9 rows of 18 cells, row by row: the atomic number in each cell, 0 for none.
const uint8_t PerSysGrid[PerSysRows * PerSysColumns] = {
      1,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   2,
      3,   4,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   5,   6,   7,   8,   9,  10,
     11,  12,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,  13,  14,  15,  16,  17,  18,
     19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,
     37,  38,  39,  40,  41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  51,  52,  53,  54,
     55,  56,  57,  72,  73,  74,  75,  76,  77,  78,  79,  80,  81,  82,  83,  84,  85,  86,
     87,  88,  89,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,  58,  59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  69,  70,  71,
      0,   0,   0,   0,  90,  91,  92,  93,  94,  95,  96,  97,  98,  99, 100, 101, 102, 103,
};

// Fragment i (1..128) stands for the character of code 127 + i.
const char *const NameFragments[NrOfFragments] = {
    "benzoyl", "deutero", "methoxy", "hydroxy", "bicyclo", "aldehyd", "phospho", "carboxy",
    "mercapt", "salicyl", "benzyl", "methyl", "propyl", "naphth", "ethoxy", "sulfid",
    "phenyl", "acetyl", "formyl", "anthra", "chinon", "pentyl", "heptyl", "saeure",
    "nitril", "nitrid", "phosph", "sulfon", "pyrrol", "phthal", "styrol", "erythr",
    "butyl", "ethyl", "indol", "nitro", "amino", "chlor", "ether", "fluor",
    "allyl", "tetra", "penta", "hepta", "furan", "hydro", "cyano", "hexyl",
    "octyl", "epoxy", "cyclo", "ester", "inden", "pyren", "lacto", "menth",
    "silic", "quino", "piper", "malon", "stear", "xanth", "xylol", "vinyl",
    "ortho", "ammon", "thren", "alpha", "gamma", "gluc", "brom", "imid",
    "mono", "hexa", "octa", "nona", "deca", "glyc", "thio", "carb",
    "oxim", "dien", "semi", "acid", "tolu", "tert", "anil", "para",
    "meta", "acet", "pyri", "oxid", "amid", "amin", "phen", "benz",
    "oxal", "keto", "prop", "tere", "prog", "terp", "quin", "meth",
    "imin", "fruc", "ilid", "hydr", "beta", "oxy", "per", "ose",
    "oyl", "iod", "lin", "sil", "tri", "iso", "oxo", "bis",
    "azo", "yl", "on", "en", "an", "ol", "di", "in",
};

} // namespace zyr::cdata
