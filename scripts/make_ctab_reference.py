#!/usr/bin/python3
"""Writes the reference tables the connection-table reader tests compare
with: for every record of the SD files of rdkit-data listed below, what
RDKit reads (sanitize=False, removeHs=False).

    scripts/make_ctab_reference.py   (Debian python3 with python3-rdkit, rdkit-data)

One line per record of tests/chem/data/rdkit_<stem>.txt:
    read <atoms> <symbols,...> <a-b-type,...> <charges,...>
        a record of 1..63 atoms: atom count, element symbols, bonds (lower
        atom first, sorted) and the charges of the atom-block charge codes
        (RDKit applies "M  CHG" lines on top, so these come from the
        columns 37-39 of the record's own atom lines)
    false       a record of more than 63 (or no) atoms: the reader says false
    skip        a record left out: RDKit cannot read it, or it holds D/T,
                query atoms or bond types outside 1..4
"""
import os
import sys

from rdkit import Chem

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


def charge_of_code(code):
    return 4 - code if 1 <= code <= 7 else code


def block_charges(text, natoms):
    lines = text.splitlines()
    charges = []
    for line in lines[4:4 + natoms]:
        field = line[36:39].strip()
        charges.append(charge_of_code(int(field)) if field.lstrip("-").isdigit() else 0)
    return charges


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
    charges = block_charges(text, natoms)
    return "read %d %s %s %s" % (
        natoms, ",".join(symbols), ",".join("%d-%d-%d" % b for b in bonds) or "-",
        ",".join(str(c) for c in charges))


def main():
    os.makedirs(OUT, exist_ok=True)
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
