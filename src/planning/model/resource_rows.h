// planning/model/resource_rows.h: the resources of a model, in row order, and the row of each name.
#pragma once

#include <vector>

#include "abi/planning/resources.h"
#include "planning/model/text_index.h"
#include "planning/resources/resource_record.h"

namespace zo {

/// Its searches follow a resource that is renamed, by whichever way.
class CLignesRessources {
public:
    CLignesRessources();

    size_t size() const { return m_lignes.size(); }
    CEnregistrementRessource& operator[](size_t ligne) const { return *m_lignes[ligne]; }
    int32_t nCherche(std::u16string_view texte, ERechercheRessource mode) const;

    void Insere(size_t ligne, CEnregistrementRessource& ressource);
    Ref<CEnregistrementRessource> pclRetire(size_t ligne);
    /// These two take no memory, so that no resource is lost when it runs out.
    void Deplace(size_t de, size_t vers);
    void Echange(size_t i, size_t j);
    void Vide();

private:
    /// After rows have changed places.
    void SuitDeplacement(size_t de, size_t vers);
    /// Gives the row its key in both indexes, or in neither.
    void Indexe(size_t ligne, CIndexTextes& noms, CIndexTextes& textesComplets) const;

    std::vector<Ref<CEnregistrementRessource>> m_lignes;
    const Ref<CTemoinIndex> m_renommage = Cree<CTemoinIndex>();
    mutable CIndexTextes m_noms, m_textesComplets;
};

}  // namespace zo
