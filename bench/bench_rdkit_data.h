// The SD files of rdkit-data that the chemistry benchmarks read (the same
// files the structure-reader tests compare with RDKit).
#pragma once

namespace zyr::bench {

inline const char *const RDKitSDFiles[] = {
    "/usr/share/RDKit/Data/NCI/first_200.props.sdf",
    "/usr/share/RDKit/Projects/DbCLI/testData/pubchem.200.sdf",
    "/usr/share/RDKit/Projects/DbCLI/testData/bzr.sdf",
    "/usr/share/RDKit/Contrib/Fastcluster/testdata/cdk2.sdf",
    "/usr/share/RDKit/Contrib/PBF/testData/egfr.sdf",
};

} // namespace zyr::bench
