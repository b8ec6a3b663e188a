// document/editing/link_properties.cpp: reading a link through its description, and writing either kind of link.
#include "document/editing/link_properties.h"

#include "ooxml/package/relationships.h"

namespace zo {
namespace {

/// An address as a link of a story keeps it, in the target of its relationship: a path becomes a URI there.
CXString sAdresseGardee(std::u16string_view adresse) {
    return CXString(sCibleExterne(adresse));
}

/// Whether a link that holds `actuelle` holds the address already: as it stands, as a file may hold a relative path,
/// or as the link would keep it.
bool bEstAdresseDe(std::u16string_view actuelle, std::u16string_view adresse) {
    return actuelle == adresse || actuelle == sAdresseGardee(adresse).Vue();
}

}  // namespace

STDescriptionLien CopieProprietesLien(const IHyperlienDocument& lien) {
    const bool bExterne = lien.bEstExterne() || !lien.bAAncre();
    return {bExterne,
            bExterne ? lien.GetCible() : lien.GetAncre(),
            lien.GetInfobulle(),
            {bExterne ? lien.ancre : std::string(), lien.cadreCible, lien.emplacement, lien.historique}};
}

std::optional<CValeurVM> LitProprieteLien(const STDescriptionLien& lien, EProprieteLien propriete) {
    if (propriete == EProprieteLien::Externe) return CValeurVM::Booleen(lien.bExterne);
    if (propriete == EProprieteLien::Infobulle) return CValeurVM::Chaine(lien.infobulle);
    if (propriete != (lien.bExterne ? EProprieteLien::Adresse : EProprieteLien::Signet)) return std::nullopt;
    return CValeurVM::Chaine(lien.destination);
}

void EcritProprieteLien(CChampDocument& lien, EProprieteLien propriete, const CValeurVM& donnee) {
    if (!LitProprieteLien(lien.Lien(), propriete)) return;
    const CValeurVM valeur = ValeurTenueParFichier(donnee);
    switch (propriete) {
        case EProprieteLien::Externe:
            // What was the bookmark becomes the address, as it does in a story.
            if (nValeurVMEnEntier(valeur) == 1 && lien.bEstGenre1())
                lien.SetTexteGenre0(sAdresseGardee(lien.sGetTexteGenre1().Vue()));
            if (nValeurVMEnEntier(valeur) == 0) lien.SetGenre1();
            break;
        case EProprieteLien::Adresse: lien.SetTexteGenre0(sAdresseGardee(valeur.sEnChaine())); break;
        case EProprieteLien::Signet: lien.SetTexteGenre1(valeur.sEnChaine()); break;
        case EProprieteLien::Infobulle: lien.SetInstruction(valeur.sEnChaine()); break;
    }
}

bool CCommandeProprieteLien::Applique() {
    IHyperlienDocument* lien = m_lien.get();
    const auto debut = lien ? Histoire().piGetRacineHistoire()->PositionDe(*lien) : std::nullopt;
    if (!debut) return false;
    const std::optional<CValeurVM> actuelle = LitProprieteLien(CopieProprietesLien(*lien), m_ePropriete);
    if (!actuelle) return false;
    const CValeurVM valeur = ValeurTenueParFichier(m_valeur);
    if (m_ePropriete == EProprieteLien::Adresse ? bEstAdresseDe(actuelle->sEnChaine().Vue(), valeur.sEnChaine().Vue())
                                                : actuelle->bEstEgale(valeur))
        return false;
    Signale(*debut, lien->nGetLongueur());
    return Garde(pclEcrit(*lien));
}

Ref<IRestauration> CCommandeProprieteLien::pclEcrit(IHyperlienDocument& lien) const {
    const CValeurVM valeur = ValeurTenueParFichier(m_valeur);
    switch (m_ePropriete) {
        case EProprieteLien::Adresse: return lien.pclSetCible(valeur.sEnChaine());
        case EProprieteLien::Signet: return lien.pclSetAncre(valeur.sEnChaine());
        case EProprieteLien::Infobulle: return lien.pclSetInfobulle(valeur.sEnChaine());
        case EProprieteLien::Externe: break;
    }
    const int32_t genre = nValeurVMEnEntier(m_valeur);
    if (genre == 0) return lien.pclRendInterne();
    return genre == 1 ? lien.pclRendExterne() : nullptr;
}

}  // namespace zo
