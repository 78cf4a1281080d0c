/*
 * Registers the chemistry library's three component classes with the form-resource reader, one
 * template call per class type.
 */
#include "chem/ZYR_molecule_register.h"

#include "chem/ZYR_ChemGrph.h"
#include "chem/ZYR_cform.h"
#include "chem/ZYR_cstruct.h"
#include "platform/ZYP_FormResource.h"

namespace zyr {

void RegisterMoleculeComponents() {
  RegisterComponentClass<TChemGraph>();
  RegisterComponentClass<TCTab>();
  RegisterComponentClass<TMolForm>();
}

} // namespace zyr
