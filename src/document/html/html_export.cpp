// document/html/html_export.cpp: where a page and its pictures go.
#include "document/html/html_export.h"

#include <functional>

#include "abi/host_html.h"
#include "document/document.h"
#include "document/html/html_writer.h"
#include "module/components.h"
#include "ooxml/package/package.h"
#include "platform/guid.h"
#include "runtime/errors/error.h"
#include "runtime/files/file_utils.h"
#include "runtime/files/path.h"
#include "runtime/streams/memory_stream.h"
#include "runtime/text/encoding.h"
#include "runtime/text/host_string.h"

namespace zo {
namespace {

/// Writes the page's picture files beside their places, hands the page to `bEcrit`, and gives the pictures their names
/// once that has saved it. False when the export could not start, or a write failed: then neither the page nor a
/// picture is written, and the previous export is left whole. A picture left out as the page was made (one that
/// cannot be encoded, a folder that cannot be made) does not stop the page, which is saved without it, and the answer
/// is false all the same, as the export's contract has it.
bool bExporteHTML(CDocument& document, const STReglagesHTML& reglages, CXError& erreur,
                  const std::function<bool(std::string_view)>& bEcrit) {
    if (erreur.bEnErreur()) return false;
    const auto composant = piComposant<IUtilHTML>(&erreur);
    if (!composant) {
        if (!erreur.bEnErreur()) erreur.SetErreur(EErreur::MiseEnFormeIndisponible);
        return false;
    }
    CPaquetDocx& paquet = *document.pclGetPaquet();
    CEcrivainHTML ecrivain(paquet, composant->vGetRenduCSS(), reglages, erreur);
    paquet.nAccepteVisiteurDocument(&ecrivain);
    return ecrivain.bEcritImages() && bEcrit(ecrivain.sCedePage()) && ecrivain.bPlaceImages();
}

}  // namespace

bool ExporteHTMLFichier(CDocument& document, std::u16string_view chemin, uint32_t options, CXError& erreur) {
    // Before the page's place is taken, whose failure would put its own error in the place of this one.
    if (erreur.bEnErreur()) return false;
    STReglagesHTML reglages{.bEnLigne = (options & kHTMLStylesEnLigne) != 0};
    if (options & kHTMLImagesEnFichiers) {
        const CChemin page(chemin);
        const size_t extension = page.pszGetExtension().size();
        const std::u16string_view nom = page.pszGetNomFichier();
        const std::u16string_view radical = nom.substr(0, nom.size() - extension);
        reglages.titre = radical;
        // A folder cannot have the very name of the page; nor may it be that of the page's folder, or of its parent,
        // as a page named ".htm" or "...htm" would make it.
        const bool bSansNom = radical.find_first_not_of(u'.') == radical.npos;
        reglages.dossierImages =
            std::u16string(chemin.substr(0, chemin.size() - extension)) + (extension && !bSansNom ? u"" : u"_");
    }
    // The page's place is taken first: a page that cannot be made stops the export before a folder is made for its
    // pictures, which would otherwise make the page's own folder as one of its parents.
    CFichierEnCours fichier;
    if (!fichier.bCommence(chemin, &erreur)) return false;
    const auto bEcrit = [&](std::string_view page) { return fichier.bTermine(EnOctets(page), &erreur); };
    return bExporteHTML(document, reglages, erreur, bEcrit) && !erreur.bEnErreur();
}

namespace {

/// For a page that is not saved as a file.
STReglagesHTML ReglagesEnMemoire(uint32_t options) {
    STReglagesHTML reglages{.bEnLigne = (options & kHTMLStylesEnLigne) != 0};
    if (std::u16string temporaire; (options & kHTMLImagesEnFichiers) && bGetDossierTemporaire(temporaire)) {
        reglages.titre = u"";
        reglages.dossierImages = temporaire + sGuidEnHexa(NouveauGuid());
    }
    return reglages;
}

}  // namespace

bool ExporteHTMLFlux(CDocument& document, CFluxMemoire& flux, uint32_t options, CXError& erreur) {
    const auto bEcrit = [&](std::string_view page) {
        flux.Ecrit(EnOctets(page));
        return true;
    };
    return bExporteHTML(document, ReglagesEnMemoire(options), erreur, bEcrit) && !erreur.bEnErreur();
}

bool ExporteHTMLTexte(CDocument& document, CXStringA& texte, uint32_t options, CXError& erreur) {
    // A page that left out a picture gives no text: the pictures written for it are removed, as no page names them.
    const auto bEcrit = [&](std::string_view page) {
        if (erreur.bEnErreur()) return false;
        texte = CXStringA(page);
        return true;
    };
    return bExporteHTML(document, ReglagesEnMemoire(options), erreur, bEcrit) && !erreur.bEnErreur();
}

}  // namespace zo
