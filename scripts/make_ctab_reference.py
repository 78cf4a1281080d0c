#!/usr/bin/python3
"""Writes the reference tables the connection-table reader tests compare
with, from RDKit (Debian python3 with python3-rdkit and rdkit-data):

    scripts/make_ctab_reference.py

1. For every record of the SD files of rdkit-data listed below, what RDKit
   reads (sanitize=False, removeHs=False), one line per record of
   tests/chem/data/rdkit_<stem>.txt:
    read <atoms> <symbols,...> <a-b-type,...> <charges,...>
        a record of 1..63 atoms: atom count, element symbols, bonds (lower
        atom first, sorted) and RDKit's formal charges (from the atom
        block, or from the "M  CHG" lines where the record has any)
    false       a record of more than 63 (or no) atoms: the reader says false
    skip        a record left out: RDKit cannot read it, or it holds D/T,
                query atoms or bond types outside 1..4

2. The molecules of MLINES, written by RDKit's molfile writer to
   tests/chem/data/mlines.sdf, which puts charges and isotopes only into
   "M  CHG" and "M  ISO" lines (the atom block's fields stay 0).
   tests/chem/data/rdkit_mlines.txt holds one line per record:
    <formula> <charges,...> <isotopes,...>
   the element counts as in make_ring_formula_reference.py ("<Z>:<count>"
   joined by "+", or "-" for a molecule outside the model the formula
   tests share), and per atom RDKit's formal charge and isotope (0: none).

4. The records of mlines.sdf as the library's own molfile writer writes
   them, tests/chem/data/lib_mlines.sdf (written by the test program:
   ZYR_WRITE_CTAB_REFERENCE=1 build/tests/chem/test_molecule
   --gtest_filter=RDKitMLines.*; run this script before and after it), and
   tests/chem/data/rdkit_lib_mlines.txt: per record RDKit's formal charge
   and isotope of each atom read from them, "<charges,...> <isotopes,...>".

3. Records written by RDKit's SD writer with data items (headers of the
   form ">  <NAME>  (1) ") to tests/chem/data/sdprops.sdf;
   tests/chem/data/rdkit_sdprops.txt holds one line per record: the items
   RDKit reads back whose names the connection table's SD reader keeps,
   in file order, as "<NAME>=<value>" separated by blanks ("CAS_RN" keeps
   its text), or "-" for none.
"""
import os
import sys

from rdkit import Chem

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_ring_formula_reference import formula_counts, outside_model  # noqa: E402

ROOT = "/usr/share/RDKit"
FILES = [
    "Data/NCI/first_200.props.sdf",
    "Projects/DbCLI/testData/pubchem.200.sdf",
    "Projects/DbCLI/testData/bzr.sdf",
    "Contrib/Fastcluster/testdata/cdk2.sdf",
    "Contrib/PBF/testData/egfr.sdf",
]
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "chem", "data")
BOND = {Chem.BondType.SINGLE: 1, Chem.BondType.DOUBLE: 2, Chem.BondType.TRIPLE: 3,
        Chem.BondType.AROMATIC: 4}


MLINES = [
    ("nitromethane", "C[N+](=O)[O-]"), ("tetramethylammonium", "C[N+](C)(C)C"),
    ("trimethylamine_oxide", "C[N+](C)(C)[O-]"), ("acetate", "CC(=O)[O-]"),
    ("glycine_zwitterion", "[NH3+]CC(=O)[O-]"), ("pyridine_n_oxide", "[O-][n+]1ccccc1"),
    ("methyl_azide", "CN=[N+]=[N-]"), ("nitrobenzene", "O=[N+]([O-])c1ccccc1"),
    ("betaine", "C[N+](C)(C)CC(=O)[O-]"), ("ammonium", "[NH4+]"), ("hydroxide", "[OH-]"),
    ("hydronium", "[OH3+]"), ("methanethiolate", "C[S-]"), ("trimethylsulfonium", "C[S+](C)C"),
    ("tetraphenylphosphonium", "c1ccc(cc1)[P+](c1ccccc1)(c1ccccc1)c1ccccc1"),
    ("methyl_isocyanide", "C[N+]#[C-]"), ("cyanide", "[C-]#N"),
    ("sodium_chloride", "[Na+].[Cl-]"), ("iron_3", "[Fe+3]"), ("ferrate", "[Fe+4]"),
    ("perchlorate", "[O-][Cl+3]([O-])([O-])[O-]"),
    ("sodium_mellitate", "[O-]C(=O)c1c(C(=O)[O-])c(C(=O)[O-])c(C(=O)[O-])c(C(=O)[O-])"
                         "c1C(=O)[O-].[Na+].[Na+].[Na+].[Na+].[Na+].[Na+]"),
    ("methane_12C", "[12CH4]"), ("methane_13C", "[13CH4]"), ("methane_14C", "[14CH4]"),
    ("methane_11C", "[11CH4]"), ("bromomethane_79", "C[79Br]"), ("bromomethane_81", "C[81Br]"),
    ("chloromethane_37", "C[37Cl]"), ("fluoromethane_18", "C[18F]"),
    ("iodobenzene_125", "[125I]c1ccccc1"), ("iodobenzene_131", "[131I]c1ccccc1"),
    ("ammonia_15", "[15NH3]"), ("water_17", "[17OH2]"), ("water_18", "[18OH2]"),
    ("methane_d4", "[2H]C([2H])([2H])[2H]"), ("methane_t", "[3H]C"),
    ("ethanol_13c2", "[13CH3][13CH2]O"), ("uranium_235", "[235U]"), ("cobalt_60", "[60Co]"),
    ("labelled_cation", "[13CH3][N+](C)(C)C"), ("labelled_anion", "C[13C](=O)[18O-]"),
    ("sulfate_34", "[O-][34S](=O)(=O)[O-]"),
    # Labels equal to the element's nominal mass number.
    ("water_16", "[16OH2]"), ("ammonia_14", "[14NH3]"), ("methane_1h", "[1H]C"),
    ("hydrogen_sulfide_32", "[32SH2]"), ("chloromethane_35", "C[35Cl]"),
    ("iodomethane_127", "C[127I]"), ("silane_28", "[28SiH4]"),
    ("methanol_12c_16o", "[12CH3][16OH]"), ("fluoromethane_19", "C[19F]"),
    ("phosphine_31", "[31PH3]"),
]

SD_NAMES = ["MELTP", "BOILP", "DENSI", "REFRX", "LGKOC", "ACCOF", "WAALA", "WAALB", "WSOLU",
            "DHF0", "DFF0", "LOGKF", "ENTR0", "LOGHY", "DIPOL", "HEATV", "MOLVL", "RETIX",
            "CRITT", "POLAR", "CAS_RN", "CASREGNR"]

# (name, SMILES, data items in the order written; values as given)
SDPROPS = [
    ("ethanol", "CCO", [("CAS_RN", "64-17-5"), ("MELTP", -114.1), ("BOILP", 78.37),
                        ("DENSI", 0.789), ("SMILES", "CCO")]),
    ("benzene", "c1ccccc1", [("PUBCHEM_COMPOUND_CID", 241), ("REFRX", 1.5011),
                             ("MELTP", 5.5), ("CASREGNR", "71-43-2"), ("DIPOL", 0)]),
    ("water", "O", [("MELTP", 0), ("BOILP", 100), ("DENSI", 1), ("REFRX", 1.333),
                    ("LGKOC", -1.38), ("ACCOF", 0.345), ("WAALA", 5.536), ("WAALB", 0.03049),
                    ("WSOLU", 1e6), ("DHF0", -285.83), ("DFF0", -237.1), ("LOGKF", 1.5e-3),
                    ("ENTR0", 69.95), ("LOGHY", -4.6), ("DIPOL", 1.85), ("HEATV", 40.65),
                    ("MOLVL", 18.07), ("RETIX", 100), ("CRITT", 647.1), ("POLAR", 1.45),
                    ("CAS_RN", "7732-18-5")]),
    ("acetone", "CC(C)=O", [("meltp", -94.7), ("Boilp", 56.05), ("ACTIVITY", 3)]),
    ("no_items", "C", []),
    ("formaldehyde", "C=O", [("CAS_RN", "50-00-0"), ("CRITT", 408), ("POLAR", -2.5e-2)]),
]


def describe(supplier, i):
    text = supplier.GetItemText(i)
    lines = text.splitlines()
    if len(lines) < 4:
        return "skip"
    counts = lines[3][0:3].strip()
    natoms = int(counts) if counts.isdigit() else 0
    if not 1 <= natoms <= 63:
        return "false"
    mol = supplier[i]
    if mol is None or mol.GetNumAtoms() != natoms:
        return "skip"
    symbols = []
    for atom in mol.GetAtoms():
        if atom.HasQuery() or not 1 <= atom.GetAtomicNum() <= 103 or atom.GetIsotope() != 0:
            return "skip"
        symbols.append(atom.GetSymbol())
    bonds = []
    for bond in mol.GetBonds():
        kind = BOND.get(bond.GetBondType())
        if kind is None or bond.HasQuery():
            return "skip"
        a, b = sorted((bond.GetBeginAtomIdx() + 1, bond.GetEndAtomIdx() + 1))
        bonds.append((a, b, kind))
    bonds.sort()
    charges = [a.GetFormalCharge() for a in mol.GetAtoms()]
    return "read %d %s %s %s" % (
        natoms, ",".join(symbols), ",".join("%d-%d-%d" % b for b in bonds) or "-",
        ",".join(str(c) for c in charges))


def write_records(path, records):
    """Records of (name, mol, data items) through RDKit's SD writer."""
    writer = Chem.SDWriter(path)
    for name, mol, items in records:
        mol.SetProp("_Name", name)
        for key, value in items:
            if isinstance(value, float):
                mol.SetDoubleProp(key, value)
            elif isinstance(value, int):
                mol.SetIntProp(key, value)
            else:
                mol.SetProp(key, value)
        writer.write(mol)
    writer.close()


def mline_line(mol):
    atoms = mol.GetAtoms()
    if outside_model(mol, with_isotopes=True):
        formula = "-"
    else:
        formula = "+".join("%d:%d" % zc for zc in formula_counts(mol))
    return "%s %s %s" % (formula, ",".join(str(a.GetFormalCharge()) for a in atoms),
                         ",".join(str(a.GetIsotope()) for a in atoms))


def mline_tables():
    path = os.path.join(OUT, "mlines.sdf")
    write_records(path, [(n, Chem.MolFromSmiles(s), []) for n, s in MLINES])
    supplier = Chem.SDMolSupplier(path, sanitize=False, removeHs=False)
    with open(os.path.join(OUT, "rdkit_mlines.txt"), "w") as out:
        for i in range(len(supplier)):
            text = supplier.GetItemText(i)
            if any(line[36:39].strip() not in ("", "0") for line in text.splitlines()[4:]
                   if len(line) > 39 and line[31:34].strip().isalpha()):
                raise SystemExit("RDKit wrote a charge into the atom block")
            out.write(mline_line(supplier[i]) + "\n")


def lib_mline_tables():
    path = os.path.join(OUT, "lib_mlines.sdf")
    if not os.path.exists(path):
        print("lib_mlines.sdf missing: write it with the test program, then run again")
        return
    with open(os.path.join(OUT, "rdkit_lib_mlines.txt"), "w") as out:
        for mol in Chem.SDMolSupplier(path, sanitize=False, removeHs=False):
            if mol is None:
                raise SystemExit("RDKit cannot read a record of lib_mlines.sdf")
            atoms = mol.GetAtoms()
            out.write("%s %s\n" % (",".join(str(a.GetFormalCharge()) for a in atoms),
                                   ",".join(str(a.GetIsotope()) for a in atoms)))


def sdprops_tables():
    path = os.path.join(OUT, "sdprops.sdf")
    write_records(path, [(n, Chem.MolFromSmiles(s), items) for n, s, items in SDPROPS])
    with open(os.path.join(OUT, "rdkit_sdprops.txt"), "w") as out:
        for mol in Chem.SDMolSupplier(path, sanitize=False, removeHs=False):
            kept = []
            for key in mol.GetPropNames():
                if key.upper() in SD_NAMES:
                    kept.append("%s=%s" % (key.upper(), mol.GetProp(key)))
            out.write((" ".join(kept) or "-") + "\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    mline_tables()
    lib_mline_tables()
    sdprops_tables()
    for rel in FILES:
        supplier = Chem.SDMolSupplier(os.path.join(ROOT, rel), sanitize=False, removeHs=False)
        stem = os.path.splitext(os.path.basename(rel))[0]
        with open(os.path.join(OUT, "rdkit_%s.txt" % stem), "w") as out:
            out.write("# %s\n" % rel)
            for i in range(len(supplier)):
                out.write(describe(supplier, i) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
