// document/services.cpp: the one place where the core of the document names what is built on it.
#include "document/services.h"

#include "document/context/cell_selection.h"
#include "document/context/ruler.h"
#include "document/document.h"
#include "document/editing/rich_text.h"
#include "document/fields/field_results.h"
#include "document/fields/field_update.h"
#include "document/layout/engine/layout_engine.h"
#include "document/objects/sections/section_object.h"
#include "document/objects/text/fragment.h"
#include "document/spelling/spell_checker.h"

namespace zo {

STServicesDocument& ServicesDocument() {
    static STServicesDocument services = [] {
        STServicesDocument s;
        s.creeSection = [](CDocument& document, CElementW_sectPr& section) -> Ref<IElementVM> {
            return pclCreeAttache<CDocSectionVM>(&document, section);
        };
        s.creeTexteRiche = [](IDocument& histoire) -> Ref<ITexteRiche> { return Cree<CTexteRiche>(histoire); };
        s.creeMoteurMiseEnPage = [](CDocument& document) -> Ref<IPagesDocument> {
            return Cree<CMoteurMiseEnPage>(document);
        };
        s.creeCorrecteur = [](IDocument& histoire) -> Ref<ICorrecteurDocument> {
            return Cree<CCorrecteurDocument>(histoire);
        };
        s.metAJourChamps = [](IDocument& histoire, uint32_t classes, bool bAvecSousDocuments) {
            nMetAJourChamps(histoire, classes, bAvecSousDocuments);
        };
        s.metAJourChampsPlage = [](IDocument& histoire, uint32_t classes, STEtendue etendue) {
            nMetAJourChampsPlage(histoire, classes, etendue);
        };
        s.champsMiseEnPage = &ChampsMiseEnPage();
        s.creeFragment = [](Ref<CPlageDocument> plage) -> Ref<IElementVM> { return Cree<CDocFragmentVM>(plage); };
        s.resumeMiseEnForme = [](IDocument& histoire, STEtendue etendue, EModeVue mode) -> Ref<IObjetRefCompte> {
            return pclDecritRegle(histoire, etendue, mode);
        };
        s.resumeParagraphe = [](IDocument& histoire, STEtendue etendue, EModeVue) -> Ref<IObjetRefCompte> {
            return pclSelectionneCellules(histoire, etendue);
        };
        return s;
    }();
    return services;
}

}  // namespace zo
