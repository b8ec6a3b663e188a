// document/editing/link_properties.cpp: reading a link through its description, and writing either kind of link.
#include "document/editing/link_properties.h"

namespace zo {

STDescriptionLien CopieProprietesLien(const IHyperlienDocument& lien) {
    const bool bExterne = lien.bEstExterne() || !lien.bAAncre();
    return {bExterne, bExterne ? lien.GetCible() : lien.GetAncre(), lien.GetInfobulle()};
}

std::optional<CValeurVM> LitProprieteLien(const STDescriptionLien& lien, EProprieteLien propriete) {
    if (propriete == EProprieteLien::Externe) return CValeurVM::Booleen(lien.bExterne);
    if (propriete == EProprieteLien::Infobulle) return CValeurVM::Chaine(lien.infobulle);
    if (propriete != (lien.bExterne ? EProprieteLien::Adresse : EProprieteLien::Signet)) return std::nullopt;
    return CValeurVM::Chaine(lien.destination);
}

void EcritProprieteLien(CChampDocument& lien, EProprieteLien propriete, const CValeurVM& valeur) {
    if (!LitProprieteLien(lien.Lien(), propriete)) return;
    switch (propriete) {
        case EProprieteLien::Externe:
            if (nValeurVMEnEntier(valeur) == 0) lien.SetGenre0();
            if (nValeurVMEnEntier(valeur) == 1) lien.SetGenre1();
            break;
        case EProprieteLien::Adresse: lien.SetTexteGenre1(valeur.sEnChaine()); break;
        case EProprieteLien::Signet: lien.SetTexteGenre0(valeur.sEnChaine()); break;
        case EProprieteLien::Infobulle: lien.SetInstruction(valeur.sEnChaine()); break;
    }
}

bool CCommandeProprieteLien::Applique() {
    IHyperlienDocument* lien = m_lien.get();
    const auto debut = lien ? Histoire().piGetRacineHistoire()->PositionDe(*lien) : std::nullopt;
    if (!debut) return false;
    const std::optional<CValeurVM> actuelle = LitProprieteLien(CopieProprietesLien(*lien), m_ePropriete);
    if (!actuelle || actuelle->bEstEgale(m_valeur)) return false;
    Signale(*debut, lien->nGetLongueur());
    return Garde(pclEcrit(*lien));
}

Ref<IRestauration> CCommandeProprieteLien::pclEcrit(IHyperlienDocument& lien) const {
    switch (m_ePropriete) {
        case EProprieteLien::Adresse: return lien.pclSetCible(m_valeur.sEnChaine());
        case EProprieteLien::Signet: return lien.pclSetAncre(m_valeur.sEnChaine());
        case EProprieteLien::Infobulle: return lien.pclSetInfobulle(m_valeur.sEnChaine());
        case EProprieteLien::Externe: break;
    }
    const int32_t genre = nValeurVMEnEntier(m_valeur);
    if (genre == 0) return lien.pclRendInterne();
    return genre == 1 ? lien.pclRendExterne() : nullptr;
}

}  // namespace zo
