# The fuzz targets, and what they link.
set(TUMBAK_FUZZ_TARGETS BatchLines IdentityReplies JsonFragment JsonReader JsonValue Secrets StringTables TrackLines)
set(TUMBAK_FUZZ_LIBRARIES kit_json kit_job_storage kit_log_service kit_identity_service kit_track_service framework)
