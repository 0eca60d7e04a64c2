"""Suite-wide settings.

Under tools/test-sanitized.sh (VARN_SANITIZED=1) every call is several times
slower, so hypothesis' per-example deadline is switched off there."""
import os

if os.environ.get("VARN_SANITIZED"):
    from hypothesis import settings

    settings.register_profile("sanitized", deadline=None)
    settings.load_profile("sanitized")
