// pivot/definition/lists.h: the ordered lists of fields and of measures.
#pragma once

#include "pivot/fields/field.h"
#include "pivot/fields/measure.h"

namespace zo {

/// A computation's fields must come back exactly as they were; a definition's are brought up to date.
enum class ELectureChamps { Definition = 0, Calcul = 1 };

/// Neighbours that share a hierarchy store it once.
void EcritChamps(const Dimensions& champs, CFluxMemoire& flux);
/// Replaces `champs`; what was read before a failure stays.
bool bLitChamps(Dimensions& champs, CFluxMemoire& flux, ELectureChamps lecture);
void EcritMesures(const Mesures& mesures, CFluxMemoire& flux);
bool bLitMesures(Mesures& mesures, CFluxMemoire& flux);
/// Gives the bytes of `flux` to `octets`, unless a name was cut at a NUL by its stored form: it would then read back
/// as the name before the NUL, so the save is refused with the name and `octets` left as it was.
bool bDonneOctets(const CFluxMemoire& flux, CXBuffer& octets, CXError& erreur);

class CListeChampsTCD final : public CObjetRefCompte<IListeChampsTCD> {
public:
    Dimensions champs;

    uint32_t nNbChamps() const override { return champs.size(); }
    Ref<IChampTCD> pclChamp(uint32_t indice) const override {
        return indice < champs.size() ? champs[indice] : nullptr;
    }
    bool bAjouteChemin(IAccesDonneesHote* acces, std::u16string_view texte, CXError& erreur) override;
    void Vide() override { champs.clear(); }
    void Supprime(uint32_t indice) override;
    void InsereApres(uint32_t indice, IChampTCD& champ) override { Insere(indice + 1, champ); }
    void Insere(uint32_t indice, IChampTCD& champ) override;
    bool bEnregistre(CXBuffer& octets, CXError& erreur) const override;
    bool bCharge(std::span<const uint8_t> octets) override;
    void AjouteALaPlace(IChampTCD& champ) override;
    void Texte(std::u16string& texte) const override;
};

class CListeMesuresTCD final : public CObjetRefCompte<IListeMesuresTCD> {
public:
    Mesures mesures;

    uint32_t nNbMesures() const override { return mesures.size(); }
    Ref<IMesureTCD> pclMesure(uint32_t indice) const override {
        return indice < mesures.size() ? mesures[indice] : nullptr;
    }
    Ref<IMesureTCD> pclNouvelleMesure() override { return mesures.emplace_back(Cree<CMesureTCD>()); }
    void Vide() override { mesures.clear(); }
    void Supprime(uint32_t indice) override;
    void Ajoute(IMesureTCD& mesure) override { mesures.emplace_back(&mesure.pGetObjet()); }
    void Insere(uint32_t indice, IMesureTCD& mesure) override;
};

}  // namespace zo
