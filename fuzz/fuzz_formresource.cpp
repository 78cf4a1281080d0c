// Fuzz target: the form-resource reader (ReadFormResource) on a fresh form.
// It may refuse a document only with EFormResourceError, and then leaves
// no component on the form; a document it takes writes (WriteFormResource)
// to one that reads back and writes the same again.
#include <cstdlib>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"

using namespace zyr;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  return fuzz::StartOffscreenApplication(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  const QByteArray doc(reinterpret_cast<const char *>(Data), qsizetype(Size));
  auto form = std::make_unique<TForm>(nullptr);
  try {
    ReadFormResource(form.get(), doc, "fuzz.ui");
  } catch (const EFormResourceError &) {
    if (form->ComponentCount() != 0)
      std::abort();
    return 0;
  }
  const QByteArray written = WriteFormResource(form.get());
  auto again = std::make_unique<TForm>(nullptr);
  ReadFormResource(again.get(), written, "written.ui");
  if (WriteFormResource(again.get()) != written)
    std::abort();
  return 0;
}
