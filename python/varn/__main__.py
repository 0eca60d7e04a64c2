from varn.cli import main

raise SystemExit(main())
