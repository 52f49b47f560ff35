/*
 * Holds the single registered challenge window service, which is null until one is set.
 */
#include "ChallengeWindowService.h"

namespace {

ChallengeWindowService* registeredChallenges = nullptr;

} // namespace

void setChallengeWindowService(ChallengeWindowService* service)
{
    registeredChallenges = service;
}

ChallengeWindowService* challengeWindowService()
{
    return registeredChallenges;
}
