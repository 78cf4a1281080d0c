#!/usr/bin/python3
"""Writes the reference tables the ring and formula tests of the connection
table compare with, from RDKit (Debian python3 with python3-rdkit and
rdkit-data):

    scripts/make_ring_formula_reference.py

Rings: the fused and spiro systems of RINGS are written, Kekule, to
tests/chem/data/rings.sdf; tests/chem/data/rdkit_rings.txt holds one line per
record:
    <name> <ring sizes of RDKit's SSSR, ascending> <per atom: SSSR rings holding it>
e.g. "naphthalene 6,6 1,1,1,1,2,2,1,1,1,1" (sizes and counts comma-separated).

Formula: the records of the SD files of rdkit-data (as in
make_ctab_reference.py) and the molecules of EXTRA, written to
tests/chem/data/formula_extra.sdf (charges in the atom block, where the
connection-table readers take them). tests/chem/data/rdkit_formula_<stem>.txt
holds, after a first line "# <file>", one line per record: the element
counts RDKit gives after UpdatePropertyCache(strict=False), hydrogens
included, as "<Z>:<count>" by atomic number, or "skip" for a record outside
the model the two share:
  - not read by RDKit, outside 1..63 atoms, an isotope or a query atom;
  - an element other than H B C N O F Si P S Cl Ge Br I;
  - a bond other than single, double or triple (aromatic bonds: Kekule only);
  - a net charge, a charge other than +-1 on N O P S or -1 on C (the
    connection table keeps its own rule for carbocations and borates), or a
    radical (charges from "M  CHG" lines count: the reader takes them);
  - a hydrogen atom that is not bonded to one other atom;
  - an atom in a higher valence state than its standard valence that RDKit
    fills with hydrogens (S with three bonds, I with two, ...), except
    phosphorus with four bonds, which both give one hydrogen;
  - an uncharged isonitrile R-N#C, whose carbon RDKit gives a hydrogen.
"""
import os
import sys

from rdkit import Chem

ROOT = "/usr/share/RDKit"
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "chem", "data")
SD_FILES = [
    "Data/NCI/first_200.props.sdf",
    "Projects/DbCLI/testData/pubchem.200.sdf",
    "Projects/DbCLI/testData/bzr.sdf",
    "Contrib/Fastcluster/testdata/cdk2.sdf",
    "Contrib/PBF/testData/egfr.sdf",
]

RINGS = [
    ("naphthalene", "c1ccc2ccccc2c1"),
    ("anthracene", "c1ccc2cc3ccccc3cc2c1"),
    ("phenanthrene", "c1ccc2c(c1)ccc1ccccc12"),
    ("pyrene", "c1cc2ccc3cccc4ccc(c1)c2c34"),
    ("decalin", "C1CCC2CCCCC2C1"),
    ("indane", "C1Cc2ccccc2C1"),
    ("indole", "c1ccc2[nH]ccc2c1"),
    ("azulene", "c1ccc2cccc2cc1"),
    ("fluorene", "c1ccc2c(c1)Cc1ccccc12"),
    ("purine", "c1ncc2[nH]cnc2n1"),
    ("steroid", "C1CCC2C(C1)CCC1C2CCC2CCCC12"),
    ("bicyclo_4_2_0", "C1CCC2CCC2C1"),
    ("spiro_4_5", "C1CCC2(C1)CCCCC2"),
    ("spiro_5_5", "C1CCC2(CC1)CCCCC2"),
    ("spiropentane", "C1CC12CC2"),
    ("dispiro", "C1CCC2(CC1)CCC1(CC2)CCCC1"),
    ("spirobifluorene", "c1ccc2c(c1)-c1ccccc1C21c2ccccc2-c2ccccc21"),
    ("spiro_oxindole", "O=C1Nc2ccccc2C12CCCC2"),
]

EXTRA = [
    ("methane", "C"), ("water", "O"), ("ammonia", "N"), ("hydrogen_sulfide", "S"),
    ("hydrogen_fluoride", "F"), ("hydrogen_chloride", "Cl"), ("hydrogen_bromide", "Br"),
    ("hydrogen_iodide", "I"), ("silane", "[SiH4]"), ("germane", "[GeH4]"), ("borane", "B"),
    ("phosphine", "P"), ("hydrogen_cyanide", "C#N"), ("trimethylborane", "CB(C)C"),
    ("phenylboronic_acid", "OB(O)c1ccccc1"), ("tetramethylsilane", "C[Si](C)(C)C"),
    ("trimethylsilanol", "C[Si](C)(C)O"), ("tetramethylgermane", "C[Ge](C)(C)C"),
    ("trimethylphosphine", "CP(C)C"), ("phosphoric_acid", "OP(=O)(O)O"),
    ("dimethyl_phosphite", "COP(=O)OC"), ("triphenylphosphine_oxide", "O=P(c1ccccc1)(c1ccccc1)c1ccccc1"),
    ("dimethyl_sulfoxide", "CS(C)=O"), ("dimethyl_sulfone", "CS(C)(=O)=O"),
    ("methanesulfonic_acid", "CS(=O)(=O)O"), ("thiophene", "c1ccsc1"), ("methanethiol", "CS"),
    ("iodobenzene", "Ic1ccccc1"), ("iodomethane", "CI"), ("trifluoroacetic_acid", "OC(=O)C(F)(F)F"),
    ("bromochlorofluoromethane", "FC(Cl)Br"), ("hydroxylamine", "NO"), ("hydrazine", "NN"),
    ("nitromethane", "C[N+](=O)[O-]"), ("trimethylamine_oxide", "C[N+](C)(C)[O-]"),
    ("betaine", "C[N+](C)(C)CC(=O)[O-]"), ("pyridine_n_oxide", "[O-][n+]1ccccc1"),
    ("methyl_azide", "CN=[N+]=[N-]"), ("diazomethane", "C=[N+]=[N-]"),
    ("methyl_isocyanide_charged", "C[N+]#[C-]"), ("dmso_charged", "C[S+](C)[O-]"),
    ("glycine_zwitterion", "[NH3+]CC(=O)[O-]"),
    ("dimethylglycine_zwitterion", "C[NH+](C)CC(=O)[O-]"),
    ("nicotinic_acid_zwitterion", "[O-]C(=O)c1ccc[nH+]c1"),
    ("sulfonium_ylide_free_acid", "C[S+](C)CC(=O)[O-]"), ("acetonitrile", "CC#N"),
    ("nitrobenzene", "O=[N+]([O-])c1ccccc1"), ("sulfanilamide", "Nc1ccc(cc1)S(N)(=O)=O"),
    ("caffeine", "Cn1cnc2c1c(=O)n(C)c(=O)n2C"), ("aspirin", "CC(=O)Oc1ccccc1C(=O)O"),
    ("trichlorosilane", "Cl[SiH](Cl)Cl"), ("boric_acid", "OB(O)O"),
    ("tetrafluoroethylene", "FC(F)=C(F)F"), ("carbon_disulfide", "S=C=S"),
    ("phosgene", "ClC(Cl)=O"), ("methyl_isothiocyanate", "CN=C=S"),
]

ELEMENTS = {1, 5, 6, 7, 8, 9, 14, 15, 16, 17, 32, 35, 53}
VALENCE = {1: 1, 5: 3, 6: 4, 7: 3, 8: 2, 9: 1, 14: 4, 15: 3, 16: 2, 17: 1, 32: 4, 35: 1, 53: 1}
BONDS = {Chem.BondType.SINGLE, Chem.BondType.DOUBLE, Chem.BondType.TRIPLE}


def kekule_block(mol):
    """Molblock of the Kekule form, with the charges in the atom block."""
    mol = Chem.Mol(mol)
    Chem.Kekulize(mol, clearAromaticFlags=True)
    lines = Chem.MolToMolBlock(mol).splitlines()
    for i, atom in enumerate(mol.GetAtoms()):
        c = atom.GetFormalCharge()
        if c:
            line = lines[4 + i]
            lines[4 + i] = line[:36] + "%3d" % (4 - c) + line[39:]
    return "\n".join(line for line in lines if not line.startswith("M  CHG")) + "\n"


def write_sdf(path, named):
    with open(path, "w") as out:
        for name, mol in named:
            block = kekule_block(mol).splitlines()
            block[0] = name
            out.write("\n".join(block) + "\n$$$$\n")


def ring_line(name, mol):
    rings = [list(r) for r in Chem.GetSSSR(mol)]
    sizes = sorted(len(r) for r in rings)
    per_atom = [sum(1 for r in rings if a.GetIdx() in r) for a in mol.GetAtoms()]
    return "%s %s %s" % (name, ",".join(map(str, sizes)), ",".join(map(str, per_atom)))


def outside_model(mol, with_isotopes=False):
    """True for a molecule outside the model (see above); with_isotopes
    lets isotopes and a net charge through (make_ctab_reference.py)."""
    natoms = mol.GetNumAtoms()
    if not 1 <= natoms <= 63:
        return True
    if not with_isotopes and sum(a.GetFormalCharge() for a in mol.GetAtoms()) != 0:
        return True
    if any(b.GetBondType() not in BONDS or b.HasQuery() for b in mol.GetBonds()):
        return True
    mol.UpdatePropertyCache(strict=False)
    for a in mol.GetAtoms():
        z, c = a.GetAtomicNum(), a.GetFormalCharge()
        if a.HasQuery() or z not in ELEMENTS or a.GetNumRadicalElectrons():
            return True
        if a.GetIsotope() and not with_isotopes:
            return True
        if c and not ((z in (7, 8, 15, 16) and abs(c) == 1) or (z == 6 and c == -1)):
            return True
        if z == 1 and a.GetDegree() != 1:
            return True
        if z == 1 and a.GetNeighbors()[0].GetAtomicNum() == 1:
            return True
        explicit = sum(int(b.GetBondTypeAsDouble()) for b in a.GetBonds())
        standard = VALENCE[z] + max(c, 0)
        if a.GetNumImplicitHs() > 0 and explicit >= standard and not (z == 15 and explicit == 4 and c == 0):
            return True
        if z == 7 and c == 0 and a.GetDegree() == 2:
            for b in a.GetBonds():
                o = b.GetOtherAtom(a)
                if (b.GetBondType() == Chem.BondType.TRIPLE and o.GetAtomicNum() == 6
                        and o.GetDegree() == 1 and o.GetFormalCharge() == 0):
                    return True
    return False


def formula_counts(mol):
    """(Z, count) by atomic number, the hydrogens RDKit adds included."""
    counts = {}
    for a in mol.GetAtoms():
        counts[a.GetAtomicNum()] = counts.get(a.GetAtomicNum(), 0) + 1
        h = a.GetTotalNumHs()
        if h:
            counts[1] = counts.get(1, 0) + h
    return sorted(counts.items())


def formula_line(mol):
    if mol is None or outside_model(mol):
        return "skip"
    return " ".join("%d:%d" % zc for zc in formula_counts(mol))


def formula_table(sdf, rel, stem):
    supplier = Chem.SDMolSupplier(sdf, sanitize=False, removeHs=False)
    with open(os.path.join(DATA, "rdkit_formula_%s.txt" % stem), "w") as out:
        out.write("# %s\n" % rel)
        for i in range(len(supplier)):
            out.write(formula_line(supplier[i]) + "\n")


def main():
    os.makedirs(DATA, exist_ok=True)
    rings = [(n, Chem.MolFromSmiles(s)) for n, s in RINGS]
    write_sdf(os.path.join(DATA, "rings.sdf"), rings)
    with open(os.path.join(DATA, "rdkit_rings.txt"), "w") as out:
        for name, mol in rings:
            out.write(ring_line(name, mol) + "\n")

    extra = os.path.join(DATA, "formula_extra.sdf")
    write_sdf(extra, [(n, Chem.MolFromSmiles(s)) for n, s in EXTRA])
    formula_table(extra, "formula_extra.sdf", "extra")
    for rel in SD_FILES:
        stem = os.path.splitext(os.path.basename(rel))[0]
        formula_table(os.path.join(ROOT, rel), rel, stem)
    return 0


if __name__ == "__main__":
    sys.exit(main())
