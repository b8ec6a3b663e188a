// ooxml/wordml/body/block_census.cpp: counts the paragraphs, tables and open fields of a story's blocks.
#include "ooxml/wordml/body/block_census.h"

#include "ooxml/wordml/inline/field.h"

namespace zo {
namespace {

class CRecenseur final : public IVisiteurDocument {
public:
    CRecenseur(STAvantBloc avant, size_t indice) : compte(avant), m_nIndice(static_cast<uint32_t>(indice)) {}

    STAvantBloc compte;

    EVisite nImage(IObjetDessin&) override { return EVisite::Continue; }
    EVisite nFinParagraphe(IParagrapheDocument&) override {
        ++compte.paragraphes;
        return EVisite::Continue;
    }
    EVisite nFinTableau(ITableauDocument&) override {
        ++compte.tableaux;
        return EVisite::Continue;
    }
    EVisite nCaractereChamp(ICaractereChamp& caractere) override {
        if (caractere.genre == EGenreCaractereChamp::Debut) {
            if (compte.champsOuverts++ == 0) compte.blocDuChamp = m_nIndice;
        } else if (caractere.genre == EGenreCaractereChamp::Fin && compte.champsOuverts > 0) {
            if (--compte.champsOuverts == 0) compte.blocDuChamp = 0;
        }
        return EVisite::Continue;
    }

private:
    uint32_t m_nIndice;
};

}  // namespace

void CRecensementBlocs::OublieDepuis(size_t indice) {
    if (indice >= m_apres.size()) return;
    m_apres.resize(indice);
    m_perimes.erase(m_perimes.lower_bound(indice), m_perimes.end());
}

void CRecensementBlocs::OublieEnfant(const CElementOOXML& enfant) {
    if (m_apres.empty()) return;
    const size_t indice = m_conteneur.nIndiceElementTableau(&enfant);
    if (indice < m_apres.size()) m_perimes.insert(indice);
}

STAvantBloc CRecensementBlocs::Avant(size_t indice) {
    const std::scoped_lock verrou(m_verrou);
    while (!m_perimes.empty() && *m_perimes.begin() < indice) {
        const size_t perime = m_perimes.extract(m_perimes.begin()).value();
        if (Recense(perime) != m_apres[perime]) OublieDepuis(perime);
    }
    while (m_apres.size() < indice) m_apres.push_back(Recense(m_apres.size()));
    return AvantConnu(indice);
}

STAvantBloc CRecensementBlocs::Recense(size_t indice) const {
    CRecenseur recenseur(AvantConnu(indice), indice);
    m_conteneur.Enfant(indice).vnVisiteModele2(recenseur);
    return recenseur.compte;
}

}  // namespace zo
