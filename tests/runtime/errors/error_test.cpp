// tests/runtime/errors/error_test.cpp: raising, accumulating, copying and nesting errors.
#include "runtime/errors/error.h"

#include <gmock/gmock.h>

namespace zo {
namespace {

using testing::ElementsAre;

// Checks how an error gathers a code, messages, debug traces, parameters and nested errors, and
// what becomes of them when it is set again, copied, moved or nested. The tests build errors
// directly and read them back through their texts, codes and fields. Counted adds nothing to its
// reference-counted base; the parameter test uses it to see whether an error still shares an
// object.
struct Counted : CObjetRefCompte<> {};

TEST(Error, ARaiseComesBeforeTheMessagesOfLowerLayers) {
    CXError error;
    error.PrefixeMessageRessource(EMessage::FichierNonEcrit, u"a.docx");
    EXPECT_FALSE(error.bEnErreur());
    // A message alone names the module that added it.
    EXPECT_EQ(error.Champs().fichierModule, u"zo270dir64.dll");
    // The raise puts its message before the one already there, whereas a message added afterwards
    // goes to the end. This gives the order 9006, 28008, 8001.
    error.AjouteErreur(EErreur::PartieNonEcrite, "word/é.xml");
    error.AjouteMessageRessource(EMessage::TailleCleIncorrecte, 128, 256);
    EXPECT_EQ(error.sGetMessage(),
              u"The part 'word/é.xml' could not be added to the document.\r\n"
              u"The file 'a.docx' could not be written.\r\nThe key has 128 bits instead of 256.");
    EXPECT_THAT(error.Champs().messages, ElementsAre(EMessage{9006}, EMessage{28008}, EMessage{8001}));
    EXPECT_EQ(error.eGetCode(), EErreur{700068});
    EXPECT_EQ(error.Champs().fichierModule, u"zo270dir64.dll");
}

TEST(Error, SettingClearsFirstButMayQuoteItself) {
    CXError error;
    error.SetErreurSysteme(5);
    error.AjouteTrace(u"%dh", 25);
    error.AjouteTexteDebug(u"");  // adds no line
    EXPECT_EQ(error.Champs().messageSysteme, u"Access is denied.");
    error.SetErreurSysteme(0);
    EXPECT_EQ(error.Champs().messageSysteme, u"") << "no error has no text";
    error.SetErreurSysteme(5);
    // The argument comes from the debug text of the very error that is being set. It has to be
    // used before the clearing takes effect, or the message would quote nothing in place of "25h".
    error.SetErreur(EErreur::HeureInvalide, error.sGetTexteDebug());
    EXPECT_EQ(error.sGetMessage(), u"'25h' is not a valid time.");
    EXPECT_EQ(error.sGetTexteDebug(), u"");
    EXPECT_EQ(error.nGetErreurSysteme(), 0u);
}

TEST(Error, TheHostChangesItsTextsThroughItsOwnOperations) {
    CXError error;
    CChaineW& message = error.Champs().message;
    EXPECT_TRUE(error.vDupliqueChaine(message, u"abc"));
    // The source is the string's own buffer, so releasing that buffer before copying from it would
    // lose "abc".
    EXPECT_TRUE(error.vAffecteChaine(message, message.c_str())) << "its own block";
    EXPECT_EQ(message, u"abc");
    // Appending may need a larger block while the source still points into the old one; the
    // doubled text shows that it was read in time.
    EXPECT_TRUE(error.vConcateneChaine(message, message.c_str()));
    // A null text adds nothing and still counts as success.
    EXPECT_TRUE(error.vConcateneChaine(message, nullptr));
    EXPECT_EQ(message, u"abcabc");
    EXPECT_TRUE(error.vRealloueChaine(message, 2));
    EXPECT_EQ(message, u"ab");
    // Growing changes the capacity alone: the text keeps the two characters that the cut to 2
    // left.
    EXPECT_TRUE(error.vRealloueChaine(message, 10));
    EXPECT_EQ(message, u"ab");
    EXPECT_GE(message.capacity(), 10u);
    error.vLibereChaine(message);
    EXPECT_TRUE(message.empty());
}

TEST(Error, TheFirstRowOfACodeGivesItsMessageAndLevel) {
    const struct {
        // Levels are compared as whole 32-bit numbers: 65540 cut to 16 bits would be 4.
        uint32_t code, message, level;
    } cases[] = {{700073, 9127, 3}, {700116, 10990, 2}, {700061, 7730, 65540}, {700095, 9629, 3}};
    for (const auto& c : cases) {
        CXError error;
        error.SetErreur(EErreur{c.code});
        EXPECT_THAT(error.Champs().messages, ElementsAre(EMessage{c.message}));
        EXPECT_EQ(error.eGetNiveau(), ENiveauErreur{c.level});
    }
}

TEST(Error, WhatIsUnknownLeavesOnlyTraces) {
    CXError error;
    error.SetErreur(EErreur{700089});
    error.AjouteMessageRessource(EMessage{12});
    // The failed raise still sets the level to error, although no code is kept. Both failures go
    // to the debug text, in the order of the calls.
    EXPECT_EQ(error.eGetNiveau(), ENiveauErreur::Erreur);
    EXPECT_EQ(error.eGetCode(), EErreur::Aucune);
    EXPECT_EQ(error.sGetMessage(), u"");
    EXPECT_EQ(error.sGetTexteDebug(),
              u"##(CXError)-Pas de definition d'erreur dans gstErrorDef pour l'identifiant <700089>##\r\n"
              u"##(CXError)-Ressource <12> non chargée##");
}

TEST(Error, ParametersAreHeldByKind) {
    CXError error;
    error.SetParametre(kParametreNomFichier, u"old");
    error.SetParametre(kParametreNomFichier, u"new");
    // A number does not fit this kind, which holds text, so it is ignored and "new" stays.
    error.SetParametre(kParametreNomFichier, 3);
    EXPECT_EQ(std::get<CChaineW>(*error.pGetParametre(kParametreNomFichier)), u"new");
    // None of these kinds takes a text, so nothing is stored for them.
    for (const uint32_t kind : {0, 48, 12, 34, 35}) {
        error.SetParametre(kind, u"text");
        EXPECT_EQ(error.pGetParametre(kind), nullptr);
    }

    const Ref<Counted> object = Cree<Counted>();
    error.SetParametre(kParametreObjetModule, object);
    // A null reference must not displace the object already held.
    error.SetParametre(kParametreObjetModule, Ref<IObjetRefCompte>());
    EXPECT_NE(CXError(error).pGetParametre(kParametreObjetModule), nullptr);
    // The temporary copy is gone by now, so the sharing seen here comes from the error itself.
    EXPECT_TRUE(object->bEstPartage());
    // An object of this module means nothing to an error of another family, however it gets there.
    CXError copied(10), nesting(10);
    copied = error;
    nesting.vAjouteErreurImbriquee(error);
    for (const CXError* other : std::initializer_list<const CXError*>{&copied, &nesting.ErreursImbriquees().at(0)}) {
        EXPECT_NE(other->pGetParametre(kParametreNomFichier), nullptr);
        EXPECT_EQ(other->pGetParametre(kParametreObjetModule), nullptr);
    }
    CXError foreign(10);
    foreign.Deplace(error);
    EXPECT_NE(foreign.pGetParametre(kParametreNomFichier), nullptr);
    // The move empties error of its reference and foreign does not take it over, so only the local
    // one is left.
    EXPECT_FALSE(object->bEstPartage());
}

TEST(Error, OnlyTheFirstNestedErrorJoinsTheMessage) {
    CXError inner;
    CXError outer;
    outer.SetErreur(EErreur::EchecDechiffrement);
    inner.SetErreur(EErreur::MotDePasseIncorrect);
    outer.vAjouteErreurImbriquee(inner);
    // With true the nested error is taken over rather than copied, which leaves inner without code
    // or message. The call before it left inner intact.
    outer.vAjouteErreurImbriquee(inner, true);
    EXPECT_FALSE(inner.bEnErreur());
    EXPECT_EQ(inner.sGetMessage(), u"");

    CXError copy = outer;
    EXPECT_EQ(copy.sGetMessage(), u"The document could not be decrypted.\r\nThe password is not correct.");
    ASSERT_EQ(copy.ErreursImbriquees().size(), 2u);
    // The host may nest again one of the errors nested here, which making room for it must not lose.
    CXError& first = const_cast<CXError&>(copy.ErreursImbriquees()[0]);
    copy.vAjouteErreurImbriquee(first);
    ASSERT_EQ(copy.ErreursImbriquees().size(), 3u);
    EXPECT_EQ(copy.ErreursImbriquees()[2].eGetCode(), EErreur::MotDePasseIncorrect);
    EXPECT_EQ(copy.ErreursImbriquees()[2].sGetMessage(), u"The password is not correct.");
    // The source lies in the list that the copy replaces, so it must be read before that list
    // goes. It has no nested errors of its own, hence the empty list afterwards.
    copy.Copie(copy.ErreursImbriquees()[1]);
    EXPECT_EQ(copy.eGetCode(), EErreur::MotDePasseIncorrect);
    EXPECT_TRUE(copy.ErreursImbriquees().empty());
}

}  // namespace
}  // namespace zo
