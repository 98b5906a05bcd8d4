// Every global object of the plug-in, built in one translation unit so that
// their order is fixed: C++ builds the objects of one translation unit in
// the order they are defined and destroys them in reverse. Objects that live
// in the framework libraries behind an accessor get a holder whose
// constructor builds the object and whose destructor destroys it, so they
// take their place in the same order. Later objects may use earlier ones:
// the catalogue finds its files through the folder functions, the settings
// object, the material handler and the profile catalogue write checkpoints
// to the log file while they start.
//
// The class library's module state and its string manager are the
// platform's (the module state is this library's own static object). The
// rest follows in load order below. Unlike Murdetail, the catalogue, the
// drawing colours and the settings object come before the material handler,
// and the takeover dialog's texts before the settings object.
#include "MurcheckApp.h"
#include "MurcheckGlobals.h"

#include <Catalogue.h>
#include <DrawingColors.h>
#include <FontCache.h>
#include <FormulaFunctions.h>
#include <MateHandler.h>
#include <PluginGlobal.h>
#include <PosConverter.h>
#include <QORParser.h>
#include <RegSettings.h>
#include <SBGeometry.h>
#include <StdProfile.h>

namespace murcheck_globals {

// 1. The application object.
CMurcheckApp theApp;

// 2. The formula parser every CDouble uses by default.
CPluginGlobal s_parser([] { GetGlobalParser(); }, nullptr);

// 3. The evaluator's random seed, then its three function tables.
CPluginGlobal s_evaluator(
    [] {
      InitRandomSeed();
      GetOneArgFunctions();
      GetTwoArgFunctions();
      GetThreeArgFunctions();
    },
    nullptr);

// 4. The program catalogue: the plug-in descriptions, then the built-in rows.
CPluginGlobal s_catalogue([] { GetProgDB(); }, [] { DestroyProgDB(); });

// 5. The drawing colours, at their initial values.
CPluginGlobal s_colors([] { ResetDrawingColors(); }, nullptr);

// 6. The last choices of the single-value takeover dialog live in the
// framework (LastImportPosition, LastImportValuePath in common/loads): two
// strings that nothing uses while the plug-in loads or unloads.

// 7. The settings object.
CPluginGlobal s_settings([] { CRegSettings::GetGlobal(); }, [] { CRegSettings::DestroyGlobal(); });

// 8. The material database handler (opens both material databases).
CPluginGlobal s_materials([] { CreateMateHandler(); }, [] { DestroyMateHandler(); });

// 9. The maps of the profile index: the registry of open section databases,
// made before the profile catalogue so that it outlives it (the catalogue
// hands its databases back when it is destroyed).
CPluginGlobal s_profileIndex([] { GetSectionDbRegistry(); }, nullptr);

// 10. The profile catalogue.
CPluginGlobal s_profiles([] { CreateStdProfile(); }, [] { DestroyStdProfile(); });

// 11. The font cache.
CPluginGlobal s_fonts([] { GetFontCache(); }, [] { GetFontCache().RemoveAll(); });

// 12. The position converter.
CPluginGlobal s_converter([] { g_pPosConverter = new CPosConverter; },
                   [] {
                     delete g_pPosConverter;
                     g_pPosConverter = nullptr;
                   });

// 13. The geometry objects: origin, line, the three principal planes, plane.
// Their own translation unit destroys them at unload: it registers their
// destructors after this unit's objects were built, so they go before every
// object of this unit (destroying them here as well would end their lives
// twice).
CPluginGlobal s_geometry([] { InitGeometryGlobals(); }, nullptr);

}  // namespace murcheck_globals

// 14. The Pagix rich-text control's text array.
CStringArray PagixTextArray;
