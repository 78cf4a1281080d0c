/*
 * Hands each component class to RegisterComponentClass, one template instantiation per class; the
 * included headers declare the classes the template is instantiated with.
 */
#include "base/ZYR_core_register.h"

#include "base/ZYR_dstruct_assoc.h"
#include "base/ZYR_dstruct_bits.h"
#include "base/ZYR_dstruct_featmat.h"
#include "base/ZYR_dstruct_fifo.h"
#include "base/ZYR_dstruct_strarray.h"
#include "base/ZYR_filesys_savedlg.h"
#include "base/ZYR_htmlsupport.h"
#include "base/ZYR_stringl_grep.h"
#include "base/ZYR_zyrcolors.h"
#include "platform/ZYP_FormResource.h"

namespace zyr {

// The calls run in alphabetical order of class name; a further class needs its header included
// above and one line here.
void RegisterCoreComponents() {
  RegisterComponentClass<TAssocArray>();
  RegisterComponentClass<TBitFld>();
  RegisterComponentClass<TByteMatrix>();
  RegisterComponentClass<TColorArray>();
  RegisterComponentClass<TFeatureMatrix>();
  RegisterComponentClass<TFifo>();
  RegisterComponentClass<TGrep>();
  RegisterComponentClass<THtmlProducer>();
  RegisterComponentClass<TRLEncoder>();
  RegisterComponentClass<TStringAccu>();
  RegisterComponentClass<TStringArray>();
  RegisterComponentClass<TUnivSaveDialog>();
}

} // namespace zyr
