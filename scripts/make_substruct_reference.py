#!/usr/bin/python3
"""Writes the reference tables the substructure-search tests compare with,
from RDKit (Debian python3 with python3-rdkit and rdkit-data):

    scripts/make_substruct_reference.py

The queries of QUERIES (Kekule, uncharged, no isotopes, no hydrogens) are
written to tests/chem/data/substruct_queries.sdf. For the records of the SD
files of rdkit-data (as in make_ctab_reference.py),
tests/chem/data/rdkit_substruct_<stem>.txt holds, after a first line
"# <file>", one line per record: one character per query, "1" when RDKit's
HasSubstructMatch finds the query in the record and "0" when not (queries
and records read without sanitising, so bonds match by their literal type),
or "skip" for a record of more than 63 atoms, a query atom, an isotope or a
bond type outside 1..4.
"""
import os
import sys

from rdkit import Chem

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_ring_formula_reference import DATA, ROOT, SD_FILES, write_sdf  # noqa: E402

QUERIES = [
    ("carbonyl", "C=O"), ("carboxyl", "C(=O)O"), ("amide", "C(=O)N"), ("methylamine", "CN"),
    ("benzene", "c1ccccc1"), ("cyclohexane", "C1CCCCC1"), ("cyclopentane", "C1CCCC1"),
    ("pyridine", "c1ccncc1"), ("nitrile", "C#N"), ("nitro", "N(=O)O"), ("sulfonyl", "S(=O)=O"),
    ("ether", "COC"), ("trifluoromethyl", "C(F)(F)F"), ("chloromethyl", "CCl"), ("bromine", "Br"),
    ("alkene", "C=C"), ("naphthalene", "c1ccc2ccccc2c1"), ("indole", "c1ccc2[nH]ccc2c1"),
    ("decalin", "C1CCC2CCCCC2C1"), ("benzamide", "NC(=O)c1ccccc1"), ("urea", "NC(=O)N"),
    ("pyrrolidinone", "O=C1CCCN1"), ("biphenyl", "c1ccc(cc1)-c1ccccc1"), ("piperidine", "C1CCNCC1"),
    ("morpholine", "C1COCCN1"), ("quinoline", "c1ccc2ncccc2c1"), ("ethanolamine", "OCCN"),
    ("carboxyl_and_amine", "C(=O)O.N"), ("thiophene", "c1ccsc1"), ("fluorobenzene", "Fc1ccccc1"),
]
BONDS = {Chem.BondType.SINGLE, Chem.BondType.DOUBLE, Chem.BondType.TRIPLE,
         Chem.BondType.AROMATIC}


def outside(mol):
    if mol is None or not 1 <= mol.GetNumAtoms() <= 63:
        return True
    for a in mol.GetAtoms():
        if a.HasQuery() or not 1 <= a.GetAtomicNum() <= 103 or a.GetIsotope():
            return True
    return any(b.GetBondType() not in BONDS or b.HasQuery() for b in mol.GetBonds())


def main():
    queries_sdf = os.path.join(DATA, "substruct_queries.sdf")
    write_sdf(queries_sdf, [(n, Chem.MolFromSmiles(s)) for n, s in QUERIES])
    queries = [m for m in Chem.SDMolSupplier(queries_sdf, sanitize=False, removeHs=False)]
    for q in queries:
        q.UpdatePropertyCache(strict=False)
    for rel in SD_FILES:
        stem = os.path.splitext(os.path.basename(rel))[0]
        supplier = Chem.SDMolSupplier(os.path.join(ROOT, rel), sanitize=False, removeHs=False)
        with open(os.path.join(DATA, "rdkit_substruct_%s.txt" % stem), "w") as out:
            out.write("# %s\n" % rel)
            for i in range(len(supplier)):
                mol = supplier[i]
                if outside(mol):
                    out.write("skip\n")
                    continue
                mol.UpdatePropertyCache(strict=False)
                Chem.FastFindRings(mol)
                out.write("".join("1" if mol.HasSubstructMatch(q) else "0" for q in queries) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
