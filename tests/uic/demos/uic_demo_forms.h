// The demonstration documents as Designer saves them
// (tests/uic/designed/*.ui), compiled by uic (AUTOUIC) into this program:
// each one's generated code is kept in a namespace of its own (several
// documents name their form class alike), and registered here by the
// document's name.
#pragma once

// What the generated code includes, included first and outside those
// namespaces.
#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtCore/QMetaObject>
#include <QtCore/QRect>
#include <QtCore/QVariant>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <functional>
#include <map>
#include <string>

#include "charting/ZYR_ColorScale.h"
#include "charting/ZYR_boxplot.h"
#include "charting/ZYR_kartex.h"
#include "charting/ZYR_kartex_contour.h"
#include "charting/ZYR_plot3d.h"
#include "geo/ZYR_geomap.h"
#include "numerics/ZYR_numerics_holders.h"
#include "platform/ZYP_Containers.h"
#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_ExtCtrls_graphic.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Holders.h"
#include "platform/ZYP_StdCtrls.h"
#include "widgets/ZYR_Colsel.h"
#include "widgets/ZYR_NumIO.h"
#include "widgets/ZYR_NumLab.h"
#include "widgets/ZYR_ProgBar.h"
#include "widgets/ZYR_RasterLab.h"
#include "widgets/ZYR_marksel.h"
#include "widgets/ZYR_ntabed.h"
#include "widgets/ZYR_replist.h"
#include "widgets/ZYR_urllab.h"

namespace zyr::testing {

// A form compiled by uic: setupUi on the form given, and its
// retranslateUi.
struct TCompiledForm {
  std::function<void(zyr::TForm *)> SetupUi;
  std::function<void(zyr::TForm *)> RetranslateUi;
};

// Document name ("dotbanner_mainfrm") -> its compiled form.
inline std::map<std::string, TCompiledForm> &CompiledForms() {
  static std::map<std::string, TCompiledForm> forms;
  return forms;
}

struct TRegisterCompiledForm {
  TRegisterCompiledForm(const char *Name, TCompiledForm Form) {
    CompiledForms()[Name] = std::move(Form);
  }
};

} // namespace zyr::testing
