// document/objects/formats/style_collection.cpp: the language's operations on the styles of a document.
#include "document/objects/formats/style_collection.h"

#include "document/formats/style_sheet.h"
#include "document/objects/formats/style_objects.h"
#include "document/undo/undo_manager.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"

namespace zo {
namespace {

/// Deleting this identifier empties the sheet.
constexpr std::u16string_view kTousLesStyles = u"<InternalDeleteAllStyleID>";

EStatutVM eRefuse(const STAppel& appel, EErreur code) {
    appel.erreur.SetErreur(code);
    return EStatutVM::Refuse;
}

bool bAContenu(IDocument* document) {
    const CVerrouLectureDocument verrou(document);
    return document && document->pclGetPaquet()->bADocument();
}

}  // namespace

CPartieDocx_styles* CCollectionStyles::pclGetFeuille() const {
    const CVerrouLectureDocument verrou(m_document.get());
    return m_document ? m_document->pclGetPaquet()->piGetStyles() : nullptr;
}

std::vector<CValeurVM> CCollectionStyles::vtabCles() {
    const CVerrouLectureDocument verrou(m_document.get());
    std::vector<CValeurVM> cles;
    if (const CPartieDocx_styles* feuille = pclGetFeuille()) {
        for (const CElementW_style* style : feuille->pclEnumereStyles())
            cles.push_back(CValeurVM::Texte(style->GetIdentifiant()));
    }
    return cles;
}

EStatutVM CCollectionStyles::veExiste(const CValeurVM& cle, bool& existe) {
    if (!bAContenu(m_document.get())) {
        // This operation is given no error object: the refusal is raised on a free item.
        CXError erreur;
        pclCreeEnErreur<CDocStyleVM>(erreur, EErreur::DocumentSansContenu)->vLeveErreur(nullptr, erreur);
        return EStatutVM::Refuse;
    }
    const CVerrouLectureDocument verrou(m_document.get());
    const CXString id = cle.sEnChaine();
    if (id.empty()) return EStatutVM::Introuvable;
    existe = pclGetFeuille() && pclGetFeuille()->piChercheStyle(id);
    return EStatutVM::Succes;
}

EStatutVM CCollectionStyles::veGet(const CValeurVM& cle, IResultatVM& resultat, const STAppel& appel) {
    const CVerrouLectureDocument verrou(m_document.get());
    const CPartieDocx_styles* feuille = pclGetFeuille();
    if (!feuille) return eRefuse(appel, EErreur::DocumentSansContenu);
    const CXString id = cle.sEnChaine();
    if (id.empty()) return EStatutVM::Introuvable;
    if (CElementW_style* style = feuille->piChercheStyle(id)) {
        resultat.vSetObjet(Cree<CDocStyleVM>(*m_document, *style));
    } else {
        resultat.vSetVide();
    }
    return EStatutVM::Succes;
}

EStatutVM CCollectionStyles::veSupprime(const CValeurVM& cle, const STAppel& appel) {
    if (!pclGetFeuille()) return EStatutVM::Introuvable;
    const CXString id = cle.sEnChaine();
    if (id.Vue() == kTousLesStyles) {
        // Emptying the sheet drops the history. Asked while a step is under way, it would drop that step too, where any
        // other change asked for then is refused; a sheet without styles has nothing to refuse.
        const bool bAVider = [&] {
            const CVerrouLectureDocument verrou(m_document.get());
            return !pclGetFeuille()->ListeEnfantsParType<CElementW_style>().empty();
        }();
        if (bAVider && bSignaleRefus(m_document.get(), appel.erreur)) return EStatutVM::Refuse;
        VideStyles(*m_document);
        return EStatutVM::Succes;
    }
    bool bExiste = false;
    if (veExiste(cle, bExiste) != EStatutVM::Succes || !bExiste) return EStatutVM::Introuvable;
    if (bSupprimeStyleInutilise(*m_document, id)) return EStatutVM::Succes;
    // Refused while a step is under way, a style that nothing needs says so, not that it is in use.
    return eRefuse(appel, bStyleRequis(*m_document, id) ? EErreur::StyleUtilise : EErreur::OperationImpossible);
}

EStatutVM CCollectionStyles::veSupprimeTout(const STAppel& appel) {
    if (!pclGetFeuille()) return EStatutVM::Introuvable;
    if (!bSupprimeStylesInutilises(*m_document) && bSignaleRefus(m_document.get(), appel.erreur))
        return EStatutVM::Refuse;
    return EStatutVM::Succes;
}

EStatutVM CCollectionStyles::veAjouteSansCle(const CValeurVM& valeur, CValeurVM& cle, const STAppel& appel) {
    if (!m_document) return EStatutVM::Introuvable;
    const auto* source = valeur.bEstAbsente() ? nullptr : pclObjetDe<CDocStyleVM>(valeur.pObjet<IElementVM>());
    if (!source || !source->Style().bExiste<IStyleDocument>()) return EStatutVM::Refuse;
    // A document read without a styles part keeps none, and one whose package keeps them as bytes takes no second part
    // beside them: the addition is refused, and says so, and no part is made for it.
    if (!pclGetFeuille()) {
        appel.erreur.SetErreur(EErreur::OperationImpossible);
        return EStatutVM::Refuse;
    }
    // The key before the style: a host that has no room for it gets an error, and the document no new style.
    CValeurVM nouvelle = CValeurVM::Texte(source->Style().Lit<IStyleDocument>(&IStyleDocument::GetIdentifiant));
    // The sheet finds its styles by identifier, and so does this collection.
    if (nouvelle.sEnChaine().empty()) {
        appel.erreur.SetErreur(EErreur::ValeurInvalide, nouvelle.sEnChaine());
        return EStatutVM::Refuse;
    }
    if (!AjouteStyle(*m_document, source->Style())) {
        const bool bPris = bStylePresent(*m_document, source->Style());
        return eRefuse(appel, bPris ? EErreur::StyleExistant : EErreur::OperationImpossible);
    }
    cle = std::move(nouvelle);
    return EStatutVM::Succes;
}

}  // namespace zo
